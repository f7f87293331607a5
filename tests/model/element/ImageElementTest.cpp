// The image element: its own image handed back untouched when nothing transforms it, the
// transformed renders (scaled, turned about the centre, bevelled, textured), the bevel mask,
// copies, the state record and the lifetime of its embedded frame.
#include "model/element/ImageElement.h"
#include "dib/DibTestUtil.h"
#include "model/element/ElementTestUtil.h"
#include "model/object/ObjectTestUtil.h"
#include "model/outline/PolygonPathGear.h"
#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Left half red, right half blue.
DibPtr Halves(int w, int h) {
    // The cast comes before the multiplication so that the product is formed in size_t and not in
    // int.
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = x < w / 2 ? kRed : kBlue;
    return Make32(w, h, px);
}

// The element takes over the image, and the frame gets the top-left corner of the untransformed
// box. The image goes in through SetImage while the position lives in the embedded frame, so both
// have to be set.
Held<CImageElement> ImageAt(DibPtr image, double x, double y) {
    auto e = MakeHeld<CImageElement>();
    e->SetImage(std::move(image));
    e->GetFrame().m_dOriginX = x;
    e->GetFrame().m_dOriginY = y;
    return e;
}

TEST(ImageElement, Defaults) {
    auto e = MakeHeld<CImageElement>();
    EXPECT_EQ(e->m_nResampleMode, 5);
    // Unlike the base element, which starts with its bevel on, an image starts without one;
    // otherwise even a plain image could not be handed back as it is.
    EXPECT_EQ(e->m_nBevelOn, 0);
    EXPECT_EQ(e->m_nBevelWidth, 5);
    EXPECT_EQ(e->GetImage(), nullptr);
    // The outline is the frame embedded in the element, so there is one from the start, and it
    // points back to the element for the image size.
    EXPECT_EQ(e->GetPathGear(), &e->GetFrame());
    EXPECT_EQ(e->GetFrame().GetElement(), e.get());
    EXPECT_EQ(e->Render(), nullptr);
    // With no image, a bare pointer comparison would match null with null and claim ownership of
    // nothing.
    EXPECT_FALSE(e->OwnsImage(nullptr));
}

// Nothing transforms the image: the very image comes back, marked as the element's, and is
// freed once, by the element.
TEST(ImageElement, UntransformedRenderIsTheOwnImage) {
    auto e = ImageAt(Halves(4, 2), 3, 4);
    const std::vector<uint32_t> before = Pixels(e->GetImage());
    e->m_dScaleX = 1 + 1e-9; // within the tolerance
    // Kept as a plain pointer on purpose: a DibPtr would free the image that the element still
    // owns. OwnsImage is how a caller tells the two kinds of render apart.
    BITMAPINFOHEADER* dib = e->Render();
    EXPECT_EQ(dib, e->GetImage());
    EXPECT_TRUE(e->OwnsImage(dib));
    EXPECT_EQ(Pixels(dib), before);
    EXPECT_EQ(OriginOf(*e).x, 3);
    EXPECT_EQ(OriginOf(*e).y, 4);
    // The holder leaves it to the element (the sanitizer catches a second free).
}

TEST(ImageElement, TransformedRendersAreNewImages) {
    struct Case {
        const char* name;
        double sx, sy, rotation;
        int bevel;
        bool texture;
        int w, h;
    };
    // The last two columns are the expected size: 100 * 2 = 200 for the first case, and 50 x 100
    // for the quarter turn, which swaps the sides. Bevel and texture leave the size alone,
    // although the bevel mask has a margin.
    const Case cases[] = {
        {"scaled 2,1", 2, 1, 0, 0, false, 200, 50},
        {"scaled 0.5", 0.5, 0.5, 0, 0, false, 50, 25},
        {"quarter turn", 1, 1, 90, 0, false, 50, 100},
        {"bevel on", 1, 1, 0, 1, false, 100, 50},
        {"textured", 1, 1, 0, 0, true, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = ImageAt(Filled32(100, 50, 0xFF808080), 10, 10);
        e->m_dScaleX = c.sx;
        e->m_dScaleY = c.sy;
        e->SetRotation(c.rotation);
        e->m_nBevelOn = c.bevel;
        if (c.texture) {
            // This holder ends with the block, so the texture lives on only through the reference
            // that the element takes in SetTexture.
            auto texture = MakeHeld<CResImageSource>(210);
            texture->SetImage(Make32(2, 1, {0xFF000000, 0xFFFFFFFF}).release());
            e->SetTexture(texture.get());
        }
        // Here the render is a new image that belongs to the caller, so a DibPtr may free it.
        DibPtr dib(e->Render());
        ASSERT_NE(dib, nullptr);
        EXPECT_NE(dib.get(), e->GetImage());
        EXPECT_FALSE(e->OwnsImage(dib.get()));
        EXPECT_EQ(dib->biWidth, c.w);
        EXPECT_EQ(dib->biHeight, c.h);
        EXPECT_EQ(GetPx(dib.get(), c.w / 2, c.h / 2) >> 24, 0xFFu);
        // The element's own image is never touched by a render.
        EXPECT_EQ(Pixels(e->GetImage()), std::vector<uint32_t>(5000, 0xFF808080u));
        // These two passes keep the size and change only colours, so the pixels are what shows
        // that they ran.
        if (c.bevel || c.texture) {
            EXPECT_NE(Pixels(dib.get()), Pixels(e->GetImage()));
        }
    }
}

// A turned image keeps the centre of its box: (60, 35) for 100 x 50 at (10, 10).
TEST(ImageElement, TurnedImageStaysCentred) {
    auto e = ImageAt(Halves(100, 50), 10, 10);
    e->SetRotation(90);
    DibPtr dib(e->Render());
    ASSERT_NE(dib, nullptr);
    // The turned image is 50 wide and 100 high, so its corner lies at 60 - 25 = 35 and 35 - 50 =
    // -15.
    EXPECT_EQ(OriginOf(*e).x, 35);
    EXPECT_EQ(OriginOf(*e).y, -15);
    // Counter-clockwise on screen: the right (blue) half comes to the top.
    EXPECT_EQ(GetPx(dib.get(), 25, 10), kBlue);
    // Column 25 is the middle of the 50; rows 10 and 90 lie well inside the two halves, far from
    // the seam at row 50.
    EXPECT_EQ(GetPx(dib.get(), 25, 90), kRed);
    // A quarter turn maps whole pixels onto whole pixels, so no empty or half-covered pixel may
    // appear along the edges.
    for (uint32_t px : Pixels(dib.get()))
        ASSERT_EQ(px >> 24, 0xFFu);

    // At these angles the turned box does not end on whole pixels. Origin and size are integers,
    // so the centre is only held to within a pixel.
    for (double rotation : {30.0, 200.0}) {
        e->SetRotation(rotation);
        dib.reset(e->Render());
        ASSERT_NE(dib, nullptr);
        const POINT o = OriginOf(*e);
        EXPECT_NEAR(o.x + dib->biWidth / 2.0, 60, 1.0) << rotation;
        EXPECT_NEAR(o.y + dib->biHeight / 2.0, 35, 1.0) << rotation;
    }
}

TEST(ImageElement, ScaledRenderStretchesThePixels) {
    auto e = ImageAt(Halves(4, 2), 0, 0);
    e->m_dScaleX = 3;
    DibPtr dib(e->Render());
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(dib->biWidth, 12);
    // Each source pixel covers three columns, so red meets blue between columns 5 and 6. Columns 1
    // and 10 keep clear of any blending there.
    EXPECT_EQ(GetPx(dib.get(), 1, 0), kRed);
    EXPECT_EQ(GetPx(dib.get(), 10, 1), kBlue);
}

TEST(ImageElement, NoDrawableImageGivesNull) {
    auto none = MakeHeld<CImageElement>();
    EXPECT_EQ(none->Render(), nullptr);
    auto grey = ImageAt(DibPtr(CreateDibImage(4, 4, 24, 0)), 0, 0); // not 32 bits
    EXPECT_EQ(grey->Render(), nullptr);
    auto flat = ImageAt(Filled32(4, 4, 0xFF000000), 0, 0);
    // The height comes to 4 * 0.01 = 0.04 pixels, which leaves no row to draw.
    flat->m_dScaleY = 0.01; // under half a pixel high
    EXPECT_EQ(flat->Render(), nullptr);
    // NaN compares false with every limit, so a plain test for "too small" would let it through.
    flat->m_dScaleY = NAN;
    EXPECT_EQ(flat->Render(), nullptr);
}

TEST(ImageElement, BevelMaskIsTheAlphaWithAMargin) {
    auto e = MakeHeld<CImageElement>();
    // The margin goes on all four sides: 3 + 2 * 2 = 7 wide and 2 + 2 * 2 = 6 high, with the alpha
    // values starting at (2, 2).
    e->m_nBevelWidth = 2;
    DibPtr rendered = Make32(3, 2,
                             {0x10000000, 0x20000000, 0x30000000, //
                              0x40000000, 0x50000000, 0x60000000});
    DibPtr mask(e->CreateBevelMask(rendered.get()));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->biBitCount, 8);
    EXPECT_EQ(mask->biWidth, 7);
    EXPECT_EQ(mask->biHeight, 6);
    // The palette follows the header with four bytes to an entry. Entry 77 holding 77 in its
    // second byte is a sample of a grey ramp, where index and brightness agree.
    const BYTE* palette = reinterpret_cast<const BYTE*>(mask.get()) + mask->biSize;
    EXPECT_EQ(palette[4 * 77 + 1], 77);
    const std::vector<std::vector<int>> want = {
        {0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0x10, 0x20, 0x30, 0, 0},
        {0, 0, 0x40, 0x50, 0x60, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(GetDibRow(mask.get(), y)[x], want[y][x]) << x << "," << y;

    e->m_nBevelWidth = -1;
    EXPECT_EQ(e->CreateBevelMask(rendered.get()), nullptr);
    e->m_nBevelWidth = 2;
    // The mask is read from the alpha of a 32-bit image; an 8-bit one has none, so it is turned
    // down.
    DibPtr grey(CreateDibImage(3, 2, 8, 256));
    EXPECT_EQ(e->CreateBevelMask(grey.get()), nullptr);
}

TEST(ImageElement, CopyDuplicatesTheImage) {
    auto e = ImageAt(Halves(4, 2), 7, 8);
    e->m_nResampleMode = 3;
    e->m_dScaleX = 2;
    e->SetRotation(15);
    e->m_nBevelOn = 1;
    Held<CImageElement> copy(new CImageElement(*e));
    copy->AddRef();
    // The count is not copied: the copy starts at 0 whatever the original's count, and the AddRef
    // above makes it 1.
    EXPECT_EQ(copy->GetRefCount(), 1);
    ASSERT_NE(copy->GetImage(), nullptr);
    // Both elements free their image, so the copy needs pixels of its own; a shared pointer would
    // be freed twice.
    EXPECT_NE(copy->GetImage(), e->GetImage());
    EXPECT_EQ(Pixels(copy->GetImage()), Pixels(e->GetImage()));
    EXPECT_EQ(copy->m_nResampleMode, 3);
    EXPECT_EQ(copy->m_dScaleX, 2);
    EXPECT_EQ(copy->m_dRotation, 15);
    EXPECT_EQ(copy->m_nBevelOn, 1);
    EXPECT_EQ(copy->GetFrame().m_dOriginX, 7);
    EXPECT_EQ(copy->GetFrame().m_dOriginY, 8);
    // The frame has to be tied to the copy. Copied as it stands, it would still point to the
    // original, take its size from there and dangle once that is gone.
    EXPECT_EQ(copy->GetFrame().GetElement(), copy.get());
    EXPECT_EQ(copy->GetPathGear(), &copy->GetFrame());

    auto bare = MakeHeld<CImageElement>();
    Held<CImageElement> bareCopy(new CImageElement(*bare));
    bareCopy->AddRef();
    EXPECT_EQ(bareCopy->GetImage(), nullptr);
}

TEST(ImageElement, DisplaySize) {
    auto e = ImageAt(Filled32(10, 4, 0), 0, 0);
    e->m_dScaleX = 2.5;
    double w = 0, h = 0;
    e->GetDisplaySize(&w, &h);
    EXPECT_EQ(w, 25);
    EXPECT_EQ(h, 4);
    auto none = MakeHeld<CImageElement>();
    // w and h still hold 25 and 4 here, so the zeros prove that they are written even without an
    // image.
    none->GetDisplaySize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

// The embedded frame is never released on its own: replacing the outline, then releasing the
// element, frees exactly what it should.
TEST(ImageElement, EmbeddedFrameSurvivesAnOutlineSetOverIt) {
    auto polygon = MakeHeld<CPolygonPathGear>();
    {
        auto e = ImageAt(Filled32(2, 2, 0), 0, 0);
        // The element takes a reference to the polygon, while the frame is a member and stays
        // valid until the element itself goes.
        e->SetPathGear(polygon.get());
        EXPECT_EQ(polygon->GetRefCount(), 2);
        EXPECT_EQ(e->GetFrame().GetElement(), e.get());
    }
    EXPECT_EQ(polygon->GetRefCount(), 1);
}

TEST(ImageElement, StateRecordRoundTrip) {
    auto e = ImageAt(Halves(4, 2), 0, 0);
    e->m_nResampleMode = 2;
    e->SetRotation(33);
    e->m_dScaleX = 1.5;
    e->m_dScaleY = 0.75;
    CMemFile file;
    // The fixed part is 36 bytes: the resample mode (4), rotation and two scales (3 * 8), width
    // and height (2 * 4). Then come 4 * 2 pixels of 4 bytes each, 32 in all.
    EXPECT_EQ(e->SaveState(file), 36 + 32);
    EXPECT_EQ(file.GetLength(), 68u);

    auto loaded = MakeHeld<CImageElement>();
    file.SeekToBegin();
    ASSERT_TRUE(loaded->LoadState(file));
    EXPECT_EQ(loaded->m_nResampleMode, 2);
    EXPECT_EQ(loaded->m_dRotation, 33);
    EXPECT_EQ(loaded->m_dScaleX, 1.5);
    EXPECT_EQ(loaded->m_dScaleY, 0.75);
    ASSERT_NE(loaded->GetImage(), nullptr);
    EXPECT_EQ(Pixels(loaded->GetImage()), Pixels(e->GetImage()));

    // Damaged records: cut short, a size the file cannot hold, a negative size.
    auto header = [](CMemFile& f, int32_t w, int32_t h) {
        WriteLE<int32_t>(f, 5);
        WriteLE<double>(f, 0.0);
        WriteLE<double>(f, 1.0);
        WriteLE<double>(f, 1.0);
        WriteLE<int32_t>(f, w);
        WriteLE<int32_t>(f, h);
        f.SeekToBegin();
    };
    // None of these records has pixels after its header. The first lacks its 32 bytes; the second
    // asks for about 1.8e19 bytes, a product that overflows 32-bit arithmetic, so the size has to
    // be checked before anything is allocated.
    for (auto [w, h] : {std::pair{4, 2}, std::pair{0x7FFFFFFF, 0x7FFFFFFF}, std::pair{-4, 2}}) {
        CMemFile bad;
        header(bad, w, h);
        EXPECT_FALSE(loaded->LoadState(bad)) << w << "x" << h;
        // A failed load leaves the element as it was: the mode stays 2 although the header says 5.
        // Fields may therefore be set only once the whole record is known to be good.
        EXPECT_EQ(loaded->m_nResampleMode, 2);
        EXPECT_EQ(loaded->GetImage()->biWidth, 4);
    }
    CMemFile empty;
    // A size of 0 x 0 is a valid record of an element without an image, and loading it drops the
    // image held before.
    header(empty, 0, 0);
    EXPECT_TRUE(loaded->LoadState(empty));
    EXPECT_EQ(loaded->GetImage(), nullptr);
}

} // namespace
