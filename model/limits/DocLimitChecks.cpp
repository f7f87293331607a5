#include "model/limits/DocLimitChecks.h"

#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"
#include "model/limits/ObjectLimits.h"
#include "model/object/ObjItem.h"

namespace {

// Calls visit on the background, then on every item of every frame, until it returns true.
template <class Visit> bool VisitItems(const CVantoraDoc& doc, Visit visit) {
    if (const CObjItem* background = doc.GetBackgroundItem(); background && visit(*background))
        return true;
    for (const CAnimFrame* frame : doc.GetFrames())
        for (const CObjItem* item : frame->m_ObjList)
            if (visit(*item))
                return true;
    return false;
}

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
    for (const CObjItem* item : items) {
        double count = 0;
        if (const ELimit limit = CheckItem(*item, &count); limit != ELimit::kNone)
            return limit;
        *pixels += count;
    }
    return ELimit::kNone;
}

} // namespace

double CountDocumentPixels(const CVantoraDoc& doc) {
    double total = 0;
    VisitItems(doc, [&](const CObjItem& item) {
        total += ItemPixels(item);
        return false;
    });
    return total;
}

ELimit CheckAddObjects(const CVantoraDoc& doc, std::span<CObjItem* const> added,
                       std::span<CObjItem* const> replaced) {
    double pixels = 0;
    if (const ELimit limit = CheckItems(added, &pixels); limit != ELimit::kNone)
        return limit;
    double leaving = 0;
    for (const CObjItem* item : replaced)
        leaving += ItemPixels(*item);
    return CheckTotal(CountDocumentPixels(doc) - leaving + pixels);
}

bool CanAddObjects(const CVantoraDoc& doc, std::span<CObjItem* const> added,
                   std::span<CObjItem* const> replaced) {
    return ReportLimit(CheckAddObjects(doc, added, replaced));
}

ELimit CheckAddFrames(const CVantoraDoc& doc, std::span<CAnimFrame* const> frames) {
    if (int64_t(doc.GetFrameCount()) + int64_t(frames.size()) > DocLimits::kMaxFrames)
        return ELimit::kFrames;
    double pixels = 0;
    for (const CAnimFrame* frame : frames)
        if (const ELimit limit = CheckItems(frame->m_ObjList, &pixels); limit != ELimit::kNone)
            return limit;
    return CheckTotal(CountDocumentPixels(doc) + pixels);
}

bool CanAddFrames(const CVantoraDoc& doc, std::span<CAnimFrame* const> frames) {
    return ReportLimit(CheckAddFrames(doc, frames));
}

ELimit CheckAddFrames(const CVantoraDoc& doc, int64_t count, double width, double height) {
    if (count < 0 || int64_t(doc.GetFrameCount()) + count > DocLimits::kMaxFrames)
        return ELimit::kFrames;
    if (const ELimit limit = CheckPictureSize(width, height); limit != ELimit::kNone)
        return limit;
    return CheckTotal(CountDocumentPixels(doc) + double(count) * width * height);
}

bool CanAddFrames(const CVantoraDoc& doc, int64_t count, double width, double height) {
    return ReportLimit(CheckAddFrames(doc, count, width, height));
}

ELimit CheckObjectRender(const CVantoraDoc& doc, const CObjItem& item) {
    double pixels = 0;
    if (const ELimit limit = CheckItem(item, &pixels); limit != ELimit::kNone)
        return limit;
    const bool inDocument = VisitItems(doc, [&](const CObjItem& other) { return &other == &item; });
    return CheckTotal(CountDocumentPixels(doc) + (inDocument ? 0 : pixels));
}

bool CanRenderObject(const CVantoraDoc& doc, const CObjItem& item) {
    return ReportLimit(CheckObjectRender(doc, item));
}
