// Thumbnails of the preset objects bar: presets centred over the checkerboard, scaled down when
// they would not fit whole; backgrounds scaled to the strip, or used as they are.
#include "GalleryLibrary.h"

#include "model/element/ElementBase.h"
#include "model/gallery/PresetObjects.h"
#include "model/gallery/PresetThumbnails.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/ShapePathGear.h"

#include <cstring>

namespace {

using gallerytest::LibraryFixture;
using gallerytest::Picture;

const BYTE* Pixel(const BITMAPINFOHEADER* dib, int x, int y) {
    return GetDibRow(dib, y) + x * 4;
}

class PresetThumbnails : public LibraryFixture {};

} // namespace

TEST_F(PresetThumbnails, PresetIsCentredOverTheCheckerboard) {
    CObjItem* item = CreatePresetButton7(); // 110 x 41 ellipse, no shadow
    item->AddRef();
    DibPtr thumb = RenderPresetThumbnail(*item, 140, 60);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->biWidth, 140);
    EXPECT_EQ(thumb->biHeight, 60);
    EXPECT_EQ(thumb->biBitCount, 32);
    EXPECT_EQ(item->GetObject()->GetBitmap(), nullptr) << "the bitmap is dropped again";
    EXPECT_EQ(item->m_nX, (140 - 110) / 2);
    // Corners keep the checkerboard: white at (0, 0), grey in the next 8-pixel cell.
    EXPECT_EQ(Pixel(thumb.get(), 0, 0)[0], 255);
    EXPECT_EQ(Pixel(thumb.get(), 8, 0)[0], 212);
    EXPECT_EQ(Pixel(thumb.get(), 8, 8)[0], 255);
    // The middle shows the preset, not the backdrop.
    const BYTE* middle = Pixel(thumb.get(), 70, 30);
    EXPECT_FALSE(middle[0] == middle[1] && middle[1] == middle[2]);
    item->Release();
}

// Three of the texts are wider than 140 with their glow or shadow: scaled down, every text lies
// whole in its thumbnail.
TEST_F(PresetThumbnails, LargerPresetIsScaledToFitWhole) {
    for (int index = 0; index < 8; ++index) {
        CObjItem* item = CreatePresetTextByIndex(index);
        item->AddRef();
        DibPtr thumb = RenderPresetThumbnail(*item, 140, 60);
        ASSERT_TRUE(thumb) << index;
        EXPECT_EQ(thumb->biWidth, 140);
        EXPECT_EQ(thumb->biHeight, 60);
        EXPECT_GE(item->m_nX, 0) << index;
        EXPECT_GE(item->m_nY, 0) << index;
        EXPECT_LE(item->m_nX, 30) << index << ": still shown large";
        item->Release();
    }
}

TEST_F(PresetThumbnails, PresetThatRendersNothingGivesNone) {
    CObjItem* item = CreatePresetButton2();
    item->AddRef();
    auto* shape = item->GetObject()->GetContent()->GetPathGear();
    // An outline without size renders nothing.
    static_cast<CShapePathGear*>(shape)->m_dWidth = 0;
    static_cast<CShapePathGear*>(shape)->m_dHeight = 0;
    EXPECT_FALSE(RenderPresetThumbnail(*item, 140, 60));
    item->Release();
}

TEST_F(PresetThumbnails, BackgroundsAreConvertedAndScaledOnlyWhenNeeded) {
    // A 156 x 20 32-bit BMP stays pixel for pixel; a 24-bit JPEG of another size is scaled.
    DibPtr exact(CreateDibImage(156, 20, 32, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 156; ++x) {
            BYTE* p = GetDibRow(exact.get(), y) + x * 4;
            p[0] = BYTE(x), p[1] = BYTE(y * 10), p[2] = 7, p[3] = 255;
        }
    const std::vector<BYTE> bmp = testpictures::EncodeDib(QEL_FORMAT_BMP, exact.get());
    ASSERT_FALSE(bmp.empty());
    // The JPEG pack is read as JPEG, so the BMP goes under a BMP pack's number here.
    testpictures::CInstalledLibrary library({
        {"BIN_PATTERN2", 330, bmp},
        {"BIN_BACKGROUND2", 360, Picture(QEL_FORMAT_JPEG, 468, 60, 200, 100, 50)},
    });

    DibPtr same = LoadBackgroundThumbnail("BIN_PATTERN2", 330, 156, 20);
    ASSERT_TRUE(same);
    ASSERT_EQ(same->biBitCount, 32);
    EXPECT_EQ(std::memcmp(GetDibImageBits(same.get()), GetDibImageBits(exact.get()), 156 * 20 * 4),
              0);

    DibPtr scaled = LoadBackgroundThumbnail("BIN_BACKGROUND2", 360, 156, 20);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->biWidth, 156);
    EXPECT_EQ(scaled->biHeight, 20);
    EXPECT_EQ(scaled->biBitCount, 32);
    EXPECT_NEAR(Pixel(scaled.get(), 78, 10)[2], 200, 8);

    EXPECT_FALSE(LoadBackgroundThumbnail("BIN_BACKGROUND2", 361, 156, 20)) << "missing";
}
