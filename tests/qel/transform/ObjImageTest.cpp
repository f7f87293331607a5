/*
 * These tests wrap small in-memory DIBs in CQelObjImage, copy blocks from one wrapper to another
 * and read the results back from the DIBs themselves. Pixels are set and checked without going
 * through the wrapper, so an error in the copy cannot hide behind its own accessors. A wrapper
 * only borrows its DIB, so each DIB is declared before the wrapper that points at it and outlives
 * it.
 */
#include "TransformTestImages.h"

#include <gtest/gtest.h>

TEST(ObjImage, AttachTakesOnlyImagesItCanWorkOn) {
    CQelObjImage img;
    EXPECT_FALSE(img.Attach(nullptr));
    DibPtr ok = MakeDib32(3, 2);
    EXPECT_TRUE(img.Attach(ok.get()));
    EXPECT_EQ(img.GetWidth(), 3);
    EXPECT_EQ(img.GetHeight(), 2);

    // Each of these differs from the accepted 3 x 2 image in one respect: depth, row order,
    // compression or an empty width.
    DibPtr sixteen(CreateDibImage(3, 2, 16, 0));
    DibPtr topDown = MakeDib32(3, 2);
    topDown->biHeight = -2;
    DibPtr packed = MakeDib32(3, 2);
    packed->biCompression = BI_BITFIELDS;
    DibPtr empty = MakeDib32(0, 2);
    // On the first pass the wrapper still holds ok, so the null GetDib() shows that a refused
    // Attach also lets go of the earlier image.
    for (BITMAPINFOHEADER* bad : {sixteen.get(), topDown.get(), packed.get(), empty.get()}) {
        EXPECT_FALSE(img.Attach(bad));
        EXPECT_EQ(img.GetDib(), nullptr);
    }

    EXPECT_TRUE(img.Attach(ok.get()));
    EXPECT_EQ(img.Detach(), ok.get());
    EXPECT_EQ(img.GetDib(), nullptr);
    // The wrapper never frees what it wraps: ASan would report a double free of ok.
    { Wrapped w(ok.get()); }
}

TEST(ObjImage, CoverBlockCopiesTheClippedBlock) {
    struct Case {
        int x, y;
    };
    // Inside, over each edge, and wholly outside.
    for (Case c :
         {Case{1, 1}, Case{-2, 0}, Case{4, 3}, Case{0, -2}, Case{2, 4}, Case{9, 0}, Case{-3, -3}}) {
        DibPtr strip = MakeDib32(6, 5, {1, 1, 1, 1});
        DibPtr block = MakeDib32(3, 3);
        // Every source pixel carries its own position, for example blue 12 at (2, 1), so a copy
        // shifted by one pixel shows up.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                SetPx(block.get(), x, y, {BYTE(10 * y + x), 0, 0, 200});
        Wrapped dst(strip.get()), src(block.get());
        EXPECT_TRUE(dst.image.CoverBlock(&src.image, c.x, c.y));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                // Maps a strip pixel back into the block. With the block at (-2, 0), strip pixel
                // (0, 0) gives bx = 2 and expects blue 2. At (9, 0) nothing is covered, yet
                // CoverBlock still returns TRUE.
                const int bx = x - c.x, by = y - c.y;
                const bool covered = bx >= 0 && bx < 3 && by >= 0 && by < 3;
                const Bgra expect =
                    covered ? Bgra{BYTE(10 * by + bx), 0, 0, 200} : Bgra{1, 1, 1, 1};
                EXPECT_EQ(Px(strip.get(), x, y), expect)
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST(ObjImage, CoverBlockAlphaChannelCopiesAlphaOnly) {
    DibPtr shadow = MakeDib32(5, 5, {7, 8, 9, 0});
    DibPtr object = MakeDib32(2, 2, {200, 200, 200, 255});
    SetPx(object.get(), 1, 1, {200, 200, 200, 60});
    Wrapped dst(shadow.get()), src(object.get());
    EXPECT_TRUE(dst.image.CoverBlockAlphaChannel(&src.image, 2, 2));
    EXPECT_EQ(Px(shadow.get(), 2, 2), (Bgra{7, 8, 9, 255}));
    EXPECT_EQ(Px(shadow.get(), 3, 3), (Bgra{7, 8, 9, 60}));
    EXPECT_EQ(Px(shadow.get(), 1, 2), (Bgra{7, 8, 9, 0}));
    EXPECT_EQ(Px(shadow.get(), 4, 4), (Bgra{7, 8, 9, 0}));
}

TEST(ObjImage, BlocksNeedMatchingDepths) {
    DibPtr colour = MakeDib32(4, 4, {1, 1, 1, 1});
    DibPtr grey = MakeGrey8(2, 2, 9);
    Wrapped dst(colour.get()), src(grey.get()), none(nullptr);
    EXPECT_FALSE(dst.image.CoverBlock(&src.image, 0, 0));
    EXPECT_FALSE(dst.image.CoverBlockAlphaChannel(&src.image, 0, 0));
    EXPECT_FALSE(dst.image.CoverBlock(&none.image, 0, 0));
    EXPECT_FALSE(dst.image.CoverBlock(nullptr, 0, 0));
    EXPECT_FALSE(none.image.SinglePixelProcessProc(nullptr, nullptr));
    EXPECT_EQ(Px(colour.get(), 0, 0), (Bgra{1, 1, 1, 1}));
}
