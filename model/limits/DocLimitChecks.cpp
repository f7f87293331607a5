/*
 * Answers, before a document is changed, whether the change would take it past a limit. Each check
 * first tests the new or changed pieces on their own, then puts their pixels on top of the tally's
 * running total and tests the sum, so the first limit passed is the one returned. The Can
 * functions pass that result to ReportLimit. The document and its tally are only read here, and
 * making the change is left to the caller.
 */
#include "model/limits/DocLimitChecks.h"

#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"
#include "model/limits/ObjectLimits.h"
#include "model/limits/RenderTally.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

namespace {

// The pixels the item counts; 0 when it passes a limit of its own (it is refused by that).
double ItemPixels(const CObjItem& item) {
    double pixels = 0;
    return CheckItem(item, &pixels) == ELimit::kNone ? pixels : 0;
}

ELimit CheckTotal(double total) {
    // NaN is refused too.
    return total <= DocLimits::kMaxTotalPixels ? ELimit::kNone : ELimit::kTotalPixels;
}

// Each item within its own limits; *pixels gets what they count together.
template <class Items> ELimit CheckItems(const Items& items, double* pixels) {
    // The sum is added to, not reset, so one figure can run over several lists, as CheckAddFrames
    // does. After a refusal it is only partial, and the callers drop it.
    for (const CObjItem* item : items) {
        double count = 0;
        if (const ELimit limit = CheckItem(*item, &count); limit != ELimit::kNone)
            return limit;
        *pixels += count;
    }
    return ELimit::kNone;
}

// The document's running total.
double DocumentPixels(const CVantoraDoc& doc) {
    return doc.GetRenderTally()->GetTotal().InPixels();
}

} // namespace

CPixelSum RecountDocumentPixels(const CVantoraDoc& doc) {
    CPixelSum total;
    const auto add = [&](const CObjItem& item) {
        // Each count becomes fixed-point units before it is summed, just as the tally does it, so
        // the two totals can be compared exactly.
        total.Add(CPixelSum::Units(ItemPixels(item)), 1);
    };
    if (const CObjItem* background = doc.GetBackgroundItem())
        add(*background);
    for (const CAnimFrame* frame : doc.GetFrames())
        for (const CObjItem* item : frame->m_ObjList)
            add(*item);
    return total;
}

double CountDocumentPixels(const CVantoraDoc& doc) {
    return RecountDocumentPixels(doc).InPixels();
}

ELimit CheckAddObjects(const CVantoraDoc& doc, std::span<CObjItem* const> added,
                       std::span<CObjItem* const> replaced) {
    double pixels = 0;
    if (const ELimit limit = CheckItems(added, &pixels); limit != ELimit::kNone)
        return limit;
    // Pixels that leave make room for those that join. With a total of 250,000,000, 40,000,000
    // leaving and 50,000,000 added, the result is 260,000,000, under the usual 268,435,456;
    // without the subtraction it would be refused.
    double leaving = 0;
    for (const CObjItem* item : replaced)
        leaving += ItemPixels(*item);
    return CheckTotal(DocumentPixels(doc) - leaving + pixels);
}

bool CanAddObjects(const CVantoraDoc& doc, std::span<CObjItem* const> added,
                   std::span<CObjItem* const> replaced) {
    return ReportLimit(CheckAddObjects(doc, added, replaced));
}

ELimit CheckAddFrames(const CVantoraDoc& doc, std::span<CAnimFrame* const> frames) {
    // Added in 64 bits, so that a large span cannot wrap the sum. Reaching kMaxFrames exactly is
    // allowed.
    if (int64_t(doc.GetFrameCount()) + int64_t(frames.size()) > DocLimits::kMaxFrames)
        return ELimit::kFrames;
    double pixels = 0;
    for (const CAnimFrame* frame : frames)
        if (const ELimit limit = CheckItems(frame->m_ObjList, &pixels); limit != ELimit::kNone)
            return limit;
    return CheckTotal(DocumentPixels(doc) + pixels);
}

bool CanAddFrames(const CVantoraDoc& doc, std::span<CAnimFrame* const> frames) {
    return ReportLimit(CheckAddFrames(doc, frames));
}

ELimit CheckAddFrames(const CVantoraDoc& doc, int64_t count, double width, double height) {
    // A negative count is refused, since it would lower the total below.
    if (count < 0 || int64_t(doc.GetFrameCount()) + count > DocLimits::kMaxFrames)
        return ELimit::kFrames;
    if (const ELimit limit = CheckPictureSize(width, height); limit != ELimit::kNone)
        return limit;
    // 100 frames at 728 x 90 add 6,552,000 pixels.
    return CheckTotal(DocumentPixels(doc) + double(count) * width * height);
}

bool CanAddFrames(const CVantoraDoc& doc, int64_t count, double width, double height) {
    return ReportLimit(CheckAddFrames(doc, count, width, height));
}

ELimit CheckObjectRender(const CVantoraDoc& doc, const CObjItem& item) {
    double pixels = 0;
    if (const ELimit limit = CheckItem(item, &pixels); limit != ELimit::kNone)
        return limit;
    // The total holds the drawable's count from before the change, once for every item of the
    // document that shows it; the item itself adds one more when it is not in the document.
    const CRenderTally& tally = *doc.GetRenderTally();
    // Works on a copy of the total. If a drawable counted at 1,000 pixels and shown three times
    // now takes 1,500, 3,000 go and 4,500 come.
    CPixelSum total = tally.GetTotal();
    const int64_t now = CPixelSum::Units(pixels);
    if (const CDibObject* drawable = item.GetObject()) {
        const int shown = tally.CountOf(*drawable);
        total.Add(CRenderTally::CountedUnits(*drawable), -shown);
        total.Add(now, shown);
    }
    // Asks about the item, not the drawable: a new item may show a drawable that other items
    // already have counted.
    if (tally.CountOf(item) == 0)
        total.Add(now, 1);
    return CheckTotal(total.InPixels());
}

bool CanRenderObject(const CVantoraDoc& doc, const CObjItem& item) {
    return ReportLimit(CheckObjectRender(doc, item));
}
