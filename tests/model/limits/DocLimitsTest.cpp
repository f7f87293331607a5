// The document's limits: what the editor accepts at each limit saves and reopens with the same
// pixels, one step beyond is refused before anything changes, and the total of all renders is
// asked whenever objects, frames or the banner grow.
#include "model/project/ProjectDocBuilder.h"

#include "model/limits/DocLimitChecks.h"
#include "model/limits/ObjectLimits.h"
#include "model/object/ObjectTestUtil.h"
#include "model/project/ClipboardBitmap.h"
#include "model/project/ClipboardTransfer.h"
#include "model/project/RefHolder.h"
#include "platform/Clipboard.h"

#include <functional>

namespace {

// A rectangle of w x h at (0, 0), unstroked and without bevel, as a new item (count 0); its
// drawable holds the render when asked for one.
CObjItem* NewBoxItem(double w, double h, bool render) {
    auto* box = CreateShapePathGear(PathGearType::Rectangle, w, h);
    CShapeElement* shape = NewPlainShape(box);
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(shape);
    if (render)
        object->SetBitmap(shape->Render());
    auto* item = new CObjItem;
    item->SetObject(object);
    return item;
}

// A 1-bit packed DIB of w x h in stripes of black and white rows.
Bytes StripedDib(int32_t w, int32_t h) {
    const size_t stride = size_t((w + 31) / 32) * 4;
    Bytes dib(40 + 8, 0);
    PutLE32(dib, 0, 40);
    PutLE32(dib, 4, uint32_t(w));
    PutLE32(dib, 8, uint32_t(h));
    dib[12] = 1;
    dib[14] = 1;
    PutLE32(dib, 32, 2);
    PutLE32(dib, 44, 0x00FFFFFF); // colour 1 white, colour 0 black
    dib.resize(dib.size() + stride * size_t(h), 0);
    for (int32_t y = 1; y < h; y += 2)
        std::memset(&dib[48 + stride * size_t(y)], 0xFF, stride);
    return dib;
}

// A 32-bit image of w x h whose rows are each of one grey, cheap to make at any size.
DibPtr StripedImage(int w, int h) {
    DibPtr image(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y)
        std::memset(GetDibRow(image.get(), y), y * 37 % 256, size_t(w) * 4);
    return image;
}

class DocLimitsTest : public ProjectDocFixture {
protected:
    DocLimitsTest() { SetClipboardHook(&clipboard); }
    ~DocLimitsTest() override { SetClipboardHook(nullptr); }

    // Pastes the bitmap into the first frame as the editing view does: made from the clipboard,
    // asked of the limits, then added. False when either refuses.
    bool PasteBitmap(CVantoraDoc& doc, const Bytes& dib) {
        clipboard.Empty();
        clipboard.AddData(CF_DIB, dib);
        CObjItemList pasted;
        if (!PasteClipboardBitmap(pasted) || !CanAddObjects(doc, ItemsOf(pasted)))
            return false;
        for (CObjItem* item : pasted)
            doc.GetFrame(0)->m_ObjList.AddTail(item);
        return true;
    }

    // A tool's new object: asked of the limits, then added to the first frame.
    bool AddToolObject(CVantoraDoc& doc, CObjItem* created) {
        TRefHolder<CObjItem> item(created);
        CObjItem* items[] = {created};
        if (!CanAddObjects(doc, items))
            return false;
        doc.GetFrame(0)->m_ObjList.AddTail(created);
        return true;
    }

    CLocalClipboard clipboard;
};

} // namespace

// Each case at its limit and one step beyond. The largest objects go along one dimension at a
// time, and only the picture case fills its full pixel count, to keep the test affordable.
TEST_F(DocLimitsTest, WhatIsAcceptedAtEachLimitReopensAndOneStepBeyondIsRefused) {
    using namespace DocLimits;
    struct SCase {
        const char* name;
        int frames; // empty frames the document starts with
        std::function<bool(CVantoraDoc&, bool beyond)> add;
        ELimit limit;
    };
    // A box's render counts its side plus a pixel of rounding on each side.
    const SCase cases[] = {
        {"widest object", 1,
         [this](CVantoraDoc& doc, bool beyond) {
             return AddToolObject(doc, NewBoxItem(kMaxSide - 2 + beyond, 1, true));
         },
         ELimit::kSide},
        {"tallest object", 1,
         [this](CVantoraDoc& doc, bool beyond) {
             return AddToolObject(doc, NewBoxItem(1, kMaxSide - 2 + beyond, true));
         },
         ELimit::kSide},
        {"widest image", 1,
         [this](CVantoraDoc& doc, bool beyond) {
             return PasteBitmap(doc, StripedDib(kMaxSide + beyond, 1));
         },
         ELimit::kSide},
        // As wide as the image library reads, and as many pixels as a picture may have. Made
        // as a paste makes its object, from an image ready at that size: converting a bitmap
        // of a quarter of a gigabyte would only slow the test.
        {"largest image", 1,
         [this](CVantoraDoc& doc, bool beyond) {
             const int height = int(kMaxPixels) / 16384 + beyond;
             return AddToolObject(doc, NewPastedImageItem(StripedImage(16384, height)));
         },
         ELimit::kPixels},
        {"most frames", kMaxFrames - 1,
         [](CVantoraDoc& doc, bool) {
             TRefHolder<CAnimFrame> frame(new CAnimFrame);
             CAnimFrame* frames[] = {frame.get()};
             if (!CanAddFrames(doc, frames))
                 return false;
             doc.AddFrame(frame.get());
             return true;
         },
         ELimit::kFrames},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVantoraDoc doc;
        ASSERT_TRUE(doc.CreateNewBanner(40, 30, PathGearType::Rectangle, RGB(10, 200, 30)));
        doc.m_nWidth = 40;
        doc.m_nHeight = 30;
        for (int i = 0; i < c.frames; ++i)
            doc.AddFrame(new CAnimFrame);

        ASSERT_TRUE(c.add(doc, false));
        EXPECT_TRUE(messages.empty());
        const Bytes bytes = SaveToBytes(doc);
        {
            CVantoraDoc back;
            LoadFromBytes(bytes, back);
            ASSERT_EQ(back.GetFrameCount(), doc.GetFrameCount());
            const std::vector<CObjItem*> saved = ItemsOf(doc.GetFrame(0)->m_ObjList);
            const std::vector<CObjItem*> read = ItemsOf(back.GetFrame(0)->m_ObjList);
            ASSERT_EQ(read.size(), saved.size());
            for (size_t i = 0; i < saved.size(); ++i)
                EXPECT_TRUE(SamePixels(read[i]->GetObject()->GetBitmap(),
                                       saved[i]->GetObject()->GetBitmap()));
            EXPECT_TRUE(SamePixels(RenderFrame(back, 0).get(), RenderFrame(doc, 0).get()));
        }

        const int frames = doc.GetFrameCount();
        const int objects = doc.GetFrame(0)->m_ObjList.GetCount();
        EXPECT_FALSE(c.add(doc, true));
        EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(c.limit)});
        EXPECT_EQ(doc.GetFrameCount(), frames);
        EXPECT_EQ(doc.GetFrame(0)->m_ObjList.GetCount(), objects);
        messages.clear();
    }
}

// A bitmap from another program beyond the limits is refused from its header, the limit named.
TEST_F(DocLimitsTest, PastedBitmapsBeyondTheLimitsAreRefusedByName) {
    const std::tuple<int32_t, int32_t, ELimit> cases[] = {
        {16384, int32_t(DocLimits::kMaxPixels) / 16384 + 1, ELimit::kPixels},
        {1, DocLimits::kMaxSide + 1, ELimit::kSide},
    };
    for (const auto& [w, h, limit] : cases) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        clipboard.Empty();
        clipboard.AddData(CF_DIB, StripedDib(w, h));
        CObjItemList result;
        EXPECT_FALSE(PasteClipboardBitmap(result));
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(limit)});
        messages.clear();
    }
}

// A project file of one frame more than a banner may have is refused by the reader.
TEST_F(DocLimitsTest, AFileOfMoreFramesThanTheLimitIsRefused) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(40, 30, PathGearType::Rectangle, 0));
    for (int i = 0; i < DocLimits::kMaxFrames; ++i)
        doc.AddFrame(new CAnimFrame);
    Bytes bytes = SaveToBytes(doc);
    // An empty frame is 17 bytes; the last one goes in twice, and the image table moves on.
    const size_t table = GetLE32(bytes, 8);
    const size_t last = table - 17;
    ASSERT_EQ(std::string(bytes.begin() + ptrdiff_t(last), bytes.begin() + ptrdiff_t(last) + 4),
              "Frm#");
    const size_t countAt = last - 17 * size_t(DocLimits::kMaxFrames - 1) - 4;
    ASSERT_EQ(GetLE32(bytes, countAt), uint32_t(DocLimits::kMaxFrames));
    const Bytes frame(bytes.begin() + ptrdiff_t(last), bytes.begin() + ptrdiff_t(table));
    bytes.insert(bytes.begin() + ptrdiff_t(table), frame.begin(), frame.end());
    PutLE32(bytes, 8, uint32_t(table + 17));
    PutLE32(bytes, countAt, uint32_t(DocLimits::kMaxFrames + 1));
    CVantoraDoc back;
    ExpectInvalidFile([&] { LoadFromBytes(bytes, back); });
}

// Boxes whose renders count 16375 pixels less than the total (left unrendered: the count comes
// from their outlines): whatever would add more is refused, whatever adds less is not.
TEST_F(DocLimitsTest, TheTotalOfAllRendersIsAskedWheneverTheDocumentGrows) {
    using namespace DocLimits;
    CVantoraDoc doc;
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    // A box counts a pixel of rounding on each side: 8190 x 8190 counts 2^26 pixels, 8190 x 8188
    // 2^26 - 16384, and 1 x 1 counts 9.
    for (int i = 0; i < 3; ++i)
        frame->m_ObjList.AddTail(NewBoxItem(8190, 8190, false));
    frame->m_ObjList.AddTail(NewBoxItem(8190, 8188, false));
    frame->m_ObjList.AddTail(NewBoxItem(1, 1, false));
    ASSERT_EQ(CountDocumentPixels(doc), kMaxTotalPixels - 16375);
    CObjItem* big = frame->GetFirstItem();
    CObjItem* small = frame->m_ObjList.GetTail();
    auto* smallBox = static_cast<CShapePathGear*>(small->GetObject()->GetContent()->GetPathGear());
    // Grows the small box to w x h for the check, then gives it its size back.
    auto grown = [&](double w, double h) {
        smallBox->m_dWidth = w;
        smallBox->m_dHeight = h;
        const ELimit limit = CheckObjectRender(doc, *small);
        smallBox->m_dWidth = smallBox->m_dHeight = 1;
        return limit;
    };

    // 202 x 102 = 20604 pixels: more than is left.
    TRefHolder<CObjItem> newBox(NewBoxItem(200, 100, false));
    TRefHolder<CObjItem> tooLarge(NewBoxItem(8191, 8190, false));
    TRefHolder<CAnimFrame> boxFrame(new CAnimFrame);
    boxFrame->m_ObjList.AddTail(NewBoxItem(200, 100, false));
    TRefHolder<CAnimFrame> emptyFrame(new CAnimFrame);
    CObjItem* newItems[] = {newBox.get()};
    CObjItem* bigItems[] = {big};
    CObjItem* tooLargeItems[] = {tooLarge.get()};
    CAnimFrame* boxFrames[] = {boxFrame.get()};
    CAnimFrame* emptyFrames[] = {emptyFrame.get()};

    const std::pair<const char*, std::function<ELimit()>> refused[] = {
        {"a new object", [&] { return CheckAddObjects(doc, newItems); }},
        {"a frame with an object", [&] { return CheckAddFrames(doc, boxFrames); }},
        {"an effect's two frames of 100 x 100", [&] { return CheckAddFrames(doc, 2, 100, 100); }},
        {"an object that joins after its edit", [&] { return CheckObjectRender(doc, *newBox); }},
        {"an object grown in place", [&] { return grown(200, 100); }},
    };
    for (const auto& [name, check] : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(check(), ELimit::kTotalPixels);
    }
    const std::pair<const char*, std::function<ELimit()>> accepted[] = {
        {"an object in the place of another",
         [&] { return CheckAddObjects(doc, newItems, bigItems); }},
        {"an empty frame", [&] { return CheckAddFrames(doc, emptyFrames); }},
        {"an effect's frame of 100 x 100", [&] { return CheckAddFrames(doc, 1, 100, 100); }},
        {"an object rendered again as it is", [&] { return CheckObjectRender(doc, *big); }},
        {"an object grown in place within the total", [&] { return grown(100, 100); }},
    };
    for (const auto& [name, check] : accepted) {
        SCOPED_TRACE(name);
        EXPECT_EQ(check(), ELimit::kNone);
    }
    // An object's own limits come before the total.
    EXPECT_EQ(CheckAddObjects(doc, tooLargeItems, bigItems), ELimit::kPixels);
    EXPECT_EQ(CheckAddFrames(doc, 1, kMaxSide + 1, 1), ELimit::kSide);
    EXPECT_EQ(CheckAddFrames(doc, kMaxFrames, 0, 0), ELimit::kFrames);

    EXPECT_FALSE(CanAddObjects(doc, newItems));
    EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(ELimit::kTotalPixels)});
    EXPECT_EQ(frame->m_ObjList.GetCount(), 5);
}

// The background grows with the banner: a resize that would take the total past its limit is
// refused, leaving the banner, its background and the history as they were.
TEST_F(DocLimitsTest, ABannerResizeThatWouldPassTheTotalIsRefused) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(10, 10, PathGearType::Rectangle, RGB(1, 2, 3)));
    doc.m_nWidth = doc.m_nHeight = 10;
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    // Three boxes of 2^26 and one of 2^26 - 3 x 8192 pixels; the background counts 12 x 12.
    for (int i = 0; i < 3; ++i)
        frame->m_ObjList.AddTail(NewBoxItem(8190, 8190, false));
    frame->m_ObjList.AddTail(NewBoxItem(8190, 8187, false));
    const BITMAPINFOHEADER* background = doc.GetBackgroundItem()->GetObject()->GetBitmap();

    // 202 x 202 would pass the total by 16228 pixels.
    doc.ResizeCanvas(200, 200);
    EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(ELimit::kTotalPixels)});
    EXPECT_EQ(doc.m_nWidth, 10);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 10.0);
    EXPECT_EQ(doc.GetBackgroundItem()->GetObject()->GetBitmap(), background);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCmd(), nullptr);
    EXPECT_FALSE(doc.IsModified());

    // 102 x 102 stays within it.
    messages.clear();
    doc.ResizeCanvas(100, 100);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(doc.m_nWidth, 100);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 100.0);
    EXPECT_NE(doc.m_UndoManager.GetUndoCmd(), nullptr);
}

// An image object counts exactly the pixels its render has; a shape counts its stroke, bevel
// and rounding on top of its outline; nothing that refuses looks at a flattened path.
TEST(ObjectLimits, RendersAreEstimatedFromTheOutlineWithoutDrawing) {
    TRefHolder<CObjItem> box(NewBoxItem(100, 50, true));
    auto* shape = static_cast<CShapeElement*>(box->GetObject()->GetContent());
    double pixels = 0;
    EXPECT_EQ(CheckElementRender(*shape, &pixels), ELimit::kNone);
    EXPECT_EQ(pixels, 102.0 * 52.0);
    shape->m_dStrokeWidth = 4;
    shape->m_nBevelOn = 1;
    shape->m_nBevelWidth = 3;
    EXPECT_EQ(CheckElementRender(*shape, &pixels), ELimit::kNone);
    EXPECT_EQ(pixels, 116.0 * 66.0);
    // Every render fits its estimate.
    DibPtr render(shape->Render());
    ASSERT_TRUE(render);
    EXPECT_LE(double(render->biWidth) * render->biHeight, pixels);

    CImageElement image;
    image.SetImage(DibPtr(CreateDibImage(300, 200, 32, 0)));
    for (double rotation : {0.0, 30.0, 90.0}) {
        SCOPED_TRACE(rotation);
        image.SetRotation(rotation);
        image.m_dScaleX = 0.5;
        ASSERT_EQ(CheckElementRender(image, &pixels), ELimit::kNone);
        DibPtr turned(image.Render());
        ASSERT_TRUE(turned);
        EXPECT_EQ(double(turned->biWidth) * turned->biHeight, pixels);
    }

    // An outline far larger than any render, scaled down: refused from its box alone.
    auto* huge = CreateShapePathGear(PathGearType::Ellipse, 4e6, 4e6);
    TRefHolder<CShapeElement> far(NewPlainShape(huge));
    far->m_dScaleX = far->m_dScaleY = 1e-4;
    EXPECT_EQ(CheckElementRender(*far, &pixels), ELimit::kOutlineSide);
}
