// The texture and bevel passes that end every render.
#include "dib/DibTestUtil.h"
#include "model/element/ElementBase.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An element whose bevel mask is the rendered image's alpha, placed inside a margin of the
// bevel width, as image elements make it.
class CAlphaMaskElement : public CElementBase {
public:
    BITMAPINFOHEADER* CreateBevelMask(const BITMAPINFOHEADER* rendered) const override {
        const int m = m_nBevelWidth, w = rendered->biWidth, h = rendered->biHeight;
        BITMAPINFOHEADER* mask = CreateDibImage(w + 2 * m, h + 2 * m, 8, 256);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                GetDibRow(mask, y + m)[x + m] = static_cast<BYTE>(GetPx(rendered, x, y) >> 24);
        ++maskCalls;
        return mask;
    }
    mutable int maskCalls = 0;
};

template <class T> T* NewReferenced() {
    T* e = new T;
    e->AddRef();
    return e;
}

int Brightness(uint32_t px) {
    return int((px >> 16) & 0xFF) + int((px >> 8) & 0xFF) + int(px & 0xFF);
}

TEST(ElementPasses, TextureTilesOverTheObjectOnly) {
    CElementBase* e = NewReferenced<CElementBase>();
    e->m_nBevelOn = 0;
    CImageSource* texture = new CResImageSource(210);
    texture->SetImage(Make32(2, 1, {0xFF000000, 0xFFFFFFFF}).release());
    e->SetTexture(texture);

    // Left half an opaque grey object, right half empty.
    DibPtr dib = Make32(4, 2, {0xFF808080, 0xFF808080, 0, 0, 0xFF808080, 0xFF808080, 0, 0});
    e->ApplyTextureAndBevel(dib.get());
    EXPECT_EQ(Brightness(GetPx(dib.get(), 0, 0)), 0); // under the black texel
    EXPECT_EQ(GetPx(dib.get(), 1, 1), 0xFF808080u);   // white leaves it
    EXPECT_EQ(GetPx(dib.get(), 0, 1) >> 24, 0xFFu);
    EXPECT_EQ(GetPx(dib.get(), 2, 0) >> 24, 0u); // alpha stays: no object, no texture
    EXPECT_EQ(GetPx(dib.get(), 3, 1) >> 24, 0u);
    e->Release();
}

TEST(ElementPasses, TextureWithoutPixelsDoesNothing) {
    CElementBase* e = NewReferenced<CElementBase>();
    e->SetTexture(new CResImageSource(210));
    DibPtr dib = Filled32(3, 3, 0xFF808080);
    e->ApplyTextureAndBevel(dib.get()); // the base has no bevel mask either
    EXPECT_EQ(Pixels(dib.get()), std::vector<uint32_t>(9, 0xFF808080u));
    EXPECT_FALSE(e->ApplyTexture(dib.get()));
    EXPECT_FALSE(e->ApplyBevel(dib.get()));
    e->Release();
}

// Light from the azimuth (45: the upper right) brightens the top and right edges and darkens
// the bottom and left ones; the flat middle and the alpha stay.
TEST(ElementPasses, BevelRaisesTheEdgesTowardsTheLight) {
    CAlphaMaskElement* e = NewReferenced<CAlphaMaskElement>();
    const int n = 40;
    DibPtr dib = Filled32(n, n, 0xFF808080);
    e->ApplyTextureAndBevel(dib.get());
    EXPECT_EQ(e->maskCalls, 1);
    const int mid = Brightness(0xFF808080);
    EXPECT_EQ(Brightness(GetPx(dib.get(), n / 2, n / 2)), mid);
    EXPECT_GT(Brightness(GetPx(dib.get(), n / 2, 1)), mid + 30);     // top
    EXPECT_GT(Brightness(GetPx(dib.get(), n - 2, n / 2)), mid + 30); // right
    EXPECT_LT(Brightness(GetPx(dib.get(), n / 2, n - 2)), mid - 30); // bottom
    EXPECT_LT(Brightness(GetPx(dib.get(), 1, n / 2)), mid - 30);     // left
    for (uint32_t px : Pixels(dib.get()))
        ASSERT_EQ(px >> 24, 0xFFu);

    // Light from the lower left turns it round.
    e->m_nBevelAzimuth = 225;
    DibPtr other = Filled32(n, n, 0xFF808080);
    e->ApplyTextureAndBevel(other.get());
    EXPECT_LT(Brightness(GetPx(other.get(), n / 2, 1)), mid - 30);
    EXPECT_GT(Brightness(GetPx(other.get(), n / 2, n - 2)), mid + 30);

    // Bevel off: no mask is asked for.
    e->m_nBevelOn = 0;
    DibPtr off = Filled32(n, n, 0xFF808080);
    e->ApplyTextureAndBevel(off.get());
    EXPECT_EQ(e->maskCalls, 2);
    EXPECT_EQ(Pixels(off.get()), std::vector<uint32_t>(n * n, 0xFF808080u));
    e->Release();
}

} // namespace
