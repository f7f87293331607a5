// Root of the effect classes: one call renders one step of a transition into a destination
// image, plus the packed-DIB utilities the effects share. Images are 32-bit packed DIBs (blue,
// green, red, alpha; rows stored bottom-up); row y counts from the top. Progress runs from 0
// (start of the transition) to 1 (the source itself) unless an effect says otherwise.
#pragma once

#include "effects/framework/EffectExport.h"
#include "platform/WinTypes.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CGeneralEffect {
public:
    CGeneralEffect();
    CGeneralEffect(const CGeneralEffect& other);
    CGeneralEffect& operator=(const CGeneralEffect& other);
    virtual ~CGeneralEffect();

    // Writes the step at progress into dst; the caller owns both images.
    virtual void DoRender(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* const src,
                          double const& progress) = 0;

    // First stored pixel row of a packed DIB (after masks and palette).
    static unsigned char* GetDibImageBits(BITMAPINFOHEADER* dib);
    // New zeroed packed DIB (header, palette for 8 bits or less, rows); null when the sizes are
    // out of range or memory runs out. Freed with delete[] on the returned bytes.
    static unsigned char* CreateDibImage(int width, int height, int bitCount, int colorsUsed);
    // New 32-bit DIB whose every pixel is the COLORREF colour (0x00BBGGRR) with the alpha byte.
    static BITMAPINFOHEADER* CreateSimple32BitsDIB(int width, int height, unsigned long colour,
                                                   unsigned char alpha);

    // Copies the block at (x, y) of the given size from src to the same place in dst (both
    // 32-bit, rows from the top), cut to both images.
    void Copy32BitsBlock(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int x, int y, int width,
                         int height);
    // Opacity of a pixel of alpha a composited with one of alpha b.
    unsigned char CalcuOpacity(unsigned char a, unsigned char b);
    // One channel of a front pixel composited over a back pixel; resultAlpha is normally
    // CalcuOpacity(backAlpha, frontAlpha).
    unsigned char CalcuRGBValue(unsigned char backAlpha, unsigned char frontAlpha,
                                unsigned char backColour, unsigned char frontColour,
                                unsigned char resultAlpha);
};

static_assert(sizeof(CGeneralEffect) == sizeof(void*));

} // namespace QelImgEffectLib
