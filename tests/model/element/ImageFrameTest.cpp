// The image frame outline (the rectangle of its element's image at an origin) and stretching a
// bitmap with StretchDib.
#include "dib/DibTestUtil.h"
#include "model/element/ElementTestUtil.h"
#include "model/element/ImageElement.h"
#include "model/element/StretchDib.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/PathGearFactory.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The element holds the image and the frame only its origin, so a frame can't be tested for size
// without an element around it.
Held<CImageElement> GreyImageAt(int w, int h, double x, double y) {
    auto e = MakeHeld<CImageElement>();
    e->SetImage(Filled32(w, h, 0xFF808080));
    e->GetFrame().m_dOriginX = x;
    e->GetFrame().m_dOriginY = y;
    return e;
}

std::vector<double> Bounds(const CPathGear& gear) {
    double b[4];
    gear.GetBounds(b);
    return {b[0], b[1], b[2], b[3]};
}

TEST(ImageFrame, BoxIsTheImageRectangleAtTheOrigin) {
    auto e = GreyImageAt(100, 50, 10, 20);
    const CImageFramePathGear& frame = e->GetFrame();
    EXPECT_EQ(frame.GetType(), PathGearType::ImageFrame);
    EXPECT_EQ(Bounds(frame), (std::vector<double>{10, 20, 110, 70}));
    EXPECT_TRUE(frame.IsClosed());
    EXPECT_FALSE(frame.IsEmpty());
    EXPECT_EQ(frame.GetHandleCount(), 8);

    QelVecLib::CQelPathStorage path;
    frame.AddToPath(path);
    // The figure goes down the left side first and ends by repeating its first point.
    const double want[][2] = {{10, 20}, {10, 70}, {110, 70}, {110, 20}, {10, 20}};
    unsigned v = 0;
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x, y;
        // The path also holds a closing entry, which is a command without a point and must not be
        // counted as a corner.
        if (!agg::is_vertex(path.vertex(i, &x, &y)))
            continue;
        // Stops before a sixth point would read past the end of want.
        ASSERT_LT(v, 5u);
        EXPECT_EQ(x, want[v][0]);
        EXPECT_EQ(y, want[v][1]);
        ++v;
    }
    EXPECT_EQ(v, 5u);
    double lx, ly;
    const unsigned last = path.vertex(path.total_vertices() - 1, &lx, &ly);
    EXPECT_TRUE(agg::is_end_poly(last) && agg::is_closed(last));
}

TEST(ImageFrame, EmptyWithoutAnImageOfAWholePixel) {
    // A frame without an element has no image to measure, so it counts as empty and answers with
    // zeros instead of following a null element.
    CImageFramePathGear orphan;
    EXPECT_TRUE(orphan.IsEmpty());
    EXPECT_EQ(orphan.GetHandleCount(), 0);
    EXPECT_EQ(Bounds(orphan), (std::vector<double>(4, 0.0)));
    QelVecLib::CQelPathStorage path;
    orphan.AddToPath(path);
    EXPECT_EQ(path.total_vertices(), 0u);

    auto none = MakeHeld<CImageElement>();
    EXPECT_TRUE(none->GetFrame().IsEmpty());
    auto thin = GreyImageAt(0, 5, 0, 0);
    EXPECT_TRUE(thin->GetFrame().IsEmpty());
    // One pixel by one is the smallest image that makes a frame.
    auto dot = GreyImageAt(1, 1, 0, 0);
    EXPECT_FALSE(dot->GetFrame().IsEmpty());
}

TEST(ImageFrame, HandleDragWritesScaleAndOrigin) {
    auto e = GreyImageAt(100, 50, 10, 10);
    double x = 210, y = 30;
    // A side handle changes one direction only: the width becomes 210 - 10 = 200, a scale of 2,
    // while the y of 30 is ignored.
    e->SetHandle(3, &x, &y); // right middle
    EXPECT_DOUBLE_EQ(e->m_dScaleX, 2.0);
    EXPECT_DOUBLE_EQ(e->m_dScaleY, 1.0);
    EXPECT_DOUBLE_EQ(e->GetFrame().m_dOriginX, 10);
    EXPECT_DOUBLE_EQ(e->GetFrame().m_dOriginY, 10);

    x = 0;
    y = 0;
    // The box grows from the corner that stays: 210 / 100 = 2.1 across and 60 / 50 = 1.2 down. The
    // origin has to move along to (0, 0), or the bottom-right corner would shift.
    e->SetHandle(0, &x, &y); // top-left corner: the bottom-right one stays at (210, 60)
    EXPECT_DOUBLE_EQ(e->m_dScaleX, 2.1);
    EXPECT_DOUBLE_EQ(e->m_dScaleY, 1.2);
    EXPECT_DOUBLE_EQ(e->GetFrame().m_dOriginX, 0);
    EXPECT_DOUBLE_EQ(e->GetFrame().m_dOriginY, 0);

    double xs[8], ys[8];
    e->GetHandlePoints(xs, ys);
    EXPECT_DOUBLE_EQ(xs[4], 210);
    EXPECT_DOUBLE_EQ(ys[4], 60);

    // An empty frame ignores drags.
    auto none = MakeHeld<CImageElement>();
    none->SetHandle(3, &x, &y);
    EXPECT_EQ(none->m_dScaleX, 1.0);

    // So far out that the image's width rounds away, a drag keeps the scale across rather
    // than making it infinite.
    auto far = GreyImageAt(100, 50, 1e19, 0);
    x = 1e19;
    y = 20;
    far->SetHandle(3, &x, &y);
    EXPECT_EQ(far->m_dScaleX, 1.0);
}

// Handles follow the element transform; a quarter turn keeps the centre (60, 35).
TEST(ImageFrame, HandlesTurnAboutTheCentre) {
    auto e = GreyImageAt(100, 50, 10, 10);
    e->SetRotation(90);
    double xs[8], ys[8];
    e->GetHandlePoints(xs, ys);
    // Handles 0 and 4 are opposite corners, so their midpoint is the centre at any angle.
    EXPECT_NEAR((xs[0] + xs[4]) / 2, 60, 1e-9);
    EXPECT_NEAR((ys[0] + ys[4]) / 2, 35, 1e-9);
    EXPECT_NEAR(xs[0], 35, 1e-9); // the top-left corner comes to the bottom-left
    EXPECT_NEAR(ys[0], 85, 1e-9);
}

TEST(ImageFrame, MoveCopyCloneAndRecord) {
    auto e = GreyImageAt(4, 4, 1, 2);
    CImageFramePathGear& frame = e->GetFrame();
    const POINT d{5, -7};
    e->MoveBy(&d);
    EXPECT_EQ(frame.m_dOriginX, 6);
    EXPECT_EQ(frame.m_dOriginY, -5);

    Held<CPathGear> clone(frame.Clone());
    // The clone has its own count, which starts at 0, and refers to the same element as the frame
    // it came from.
    clone->AddRef();
    auto* cf = dynamic_cast<CImageFramePathGear*>(clone.get());
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->GetElement(), e.get());
    EXPECT_EQ(cf->GetRefCount(), 1);
    EXPECT_EQ(Bounds(*cf), Bounds(frame));

    e->MoveBy(&d);
    // The second move took the origin to (11, -12); copying back from the clone returns it to (6,
    // -5).
    frame.CopyFrom(*cf); // as the select tool restores a drag's start
    EXPECT_EQ(frame.m_dOriginX, 6);
    EXPECT_EQ(frame.m_dOriginY, -5);

    CMemFile file;
    // The record is a single 32-bit number, low byte first, and leaves out the origin. Load asks
    // for nothing either: it succeeds on an empty file and keeps the origin.
    EXPECT_TRUE(frame.Save(file));
    EXPECT_EQ(file.GetLength(), 4u);
    file.SeekToBegin();
    BYTE bytes[4];
    file.Read(bytes, 4);
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, 1002);
    CMemFile empty;
    EXPECT_TRUE(frame.Load(empty));
    EXPECT_EQ(frame.m_dOriginX, 6);

    // The frame never exists apart from its element.
    EXPECT_EQ(CreatePathGearByType(PathGearType::ImageFrame), nullptr);
}

TEST(StretchDib, StretchesTheWholeBitmap) {
    DibPtr src = Make32(2, 1, {0xFFFF0000, 0xFF0000FF});
    DibPtr dib(StretchDib(src.get(), 8, 3, 5));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biBitCount, 32);
    EXPECT_EQ(dib->biWidth, 8);
    EXPECT_EQ(dib->biHeight, 3);
    for (uint32_t px : Pixels(dib.get()))
        ASSERT_EQ(px >> 24, 0xFFu);
    // The first and last columns lie farthest from the seam between columns 3 and 4, so they keep
    // the pure source colours.
    EXPECT_EQ(GetPx(dib.get(), 0, 1), 0xFFFF0000u);
    EXPECT_EQ(GetPx(dib.get(), 7, 1), 0xFF0000FFu);

    // The source is a temporary, freed at the end of this statement, so the result must own its
    // pixels. One even colour has to come out unchanged however the pixels are averaged.
    DibPtr shrunk(StretchDib(Filled32(10, 10, 0xFF123456).get(), 3, 3, 5));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(Pixels(shrunk.get()), std::vector<uint32_t>(9, 0xFF123456u));
}

TEST(StretchDib, RefusesWhatItCannotStretch) {
    DibPtr src = Filled32(2, 2, 0xFF000000);
    // Only 32-bit sources are stretched; this one has 8 bits. A null source and a target side of
    // zero or less are refused with null as well.
    DibPtr grey(CreateDibImage(2, 2, 8, 256));
    EXPECT_EQ(StretchDib(nullptr, 4, 4, 5), nullptr);
    EXPECT_EQ(StretchDib(grey.get(), 4, 4, 5), nullptr);
    EXPECT_EQ(StretchDib(src.get(), 0, 4, 5), nullptr);
    EXPECT_EQ(StretchDib(src.get(), 4, -1, 5), nullptr);
}

} // namespace
