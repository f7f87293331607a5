// The images the still export prepares for each kind of format.

#include "animation/export/GifRender.h"
#include "animation/export/QuantizedFrameImage.h"
#include "animation/export/StillImageExport.h"
#include "dib/Compositing.h"
#include "model/app/VantoraApp.h"
#include "model/frame/Animation.h"
#include "qel/framekit/ColorReduction.h"
#include "qel/framekit/FrameKitDib.h"
#include "qel/imageio/QelImageInfoPack.h"

// Gives a 24-bit image an exact palette when it has at most 256 different colours. Null also
// covers a null image or another depth, and callers here take it as "keep the image as it is", not
// as a failure.
DibPtr ConvertToPaletteIfFewColours(const BITMAPINFOHEADER* dib) {
    if (!dib || dib->biBitCount != 24)
        return nullptr;
    CColorIndexMap map;
    const int width = dib->biWidth, height = dib->biHeight;
    DWORD last = 0xFFFFFFFFu; // no colour: the high byte is never set
    for (int y = 0; y < height; ++y) {
        const BYTE* p = GetDibRow(dib, y);
        for (int x = 0; x < width; ++x, p += 3) {
            const DWORD colour = (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0];
            // Neighbouring pixels often match, so a run of one colour costs a single map lookup.
            if (colour == last)
                continue;
            last = colour;
            if (map.count(colour))
                continue;
            // Tested after the lookup and before the insert, so exactly 256 colours pass and the
            // 257th ends the scan.
            if (map.size() == 256)
                return nullptr;
            // Indices follow first appearance: the first colour gets 0, the next new one 1.
            map.emplace(colour, static_cast<int>(map.size()));
        }
    }
    // An image without pixels still gets one entry, black, so the map is never empty for the
    // conversion.
    if (map.empty())
        map.emplace(0, 0);
    return Convert24BitsDIBToLowerBitsDIB(dib, map);
}

DibPtr ReduceDibColors(const BITMAPINFOHEADER* dib, int colours) {
    return ReduceColorQuantity(dib, 8, colours, nullptr, 0);
}

BOOL RenderIconImage(const CAnimFrame& frame, CObjItem* background, int width, int height,
                     COLORREF matte, DibPtr& colour, DibPtr& mask) {
    // An icon's masked pixels are combined with the screen by XOR, so black leaves what lies
    // behind unchanged.
    if (!RenderGifImage(frame, background, width, height, matte, RGB(0, 0, 0), colour, mask,
                        nullptr))
        return FALSE;
    if (DibPtr palette = ConvertToPaletteIfFewColours(colour.get()))
        colour = std::move(palette);
    return TRUE;
}

BOOL SaveFrameAsIcon(CAnimFrame& frame, CQelImageInfoPack& pack, CObjItem* background,
                     COLORREF matte, int width, int height) {
    DibPtr colour, mask;
    if (!RenderIconImage(frame, background, width, height, matte, colour, mask))
        return FALSE;
    // More than 8 bits means no exact palette was made, so colours are merged down to 256 at some
    // loss.
    if (colour->biBitCount > 8) {
        colour = ReduceDibColors(colour.get(), 256);
        if (!colour)
            return FALSE;
    }
    // A frame without fully transparent pixels comes back without a mask, but the pack is given
    // one either way, here with no bit set.
    if (!mask && !(mask = FrameKit::CreateMaskDib(width, height, false)))
        return FALSE;
    pack.m_pDib = colour.release();
    pack.m_pMask = mask.release();
    return TRUE;
}

BOOL SaveFrameAsImage(CAnimFrame& frame, CQelImageInfoPack& pack, CObjItem* background,
                      BOOL keepAlpha, int width, int height) {
    DibPtr image;
    if (keepAlpha) {
        image.reset(frame.RenderToDib(background, width, height));
        if (!image)
            return FALSE;
        // Without transparency the alpha channel carries nothing; at 24 bits the image can also
        // try for a palette below, which one that keeps its alpha skips.
        if (IsDibOpaque(image.get())) {
            // The conversion finishes before reset frees the old image, so its source stays valid
            // throughout.
            image.reset(ConvertDibTo24Bits(image.get()));
            if (!image)
                return FALSE;
        }
    } else {
        // Without alpha, see-through parts mix with the program's JPEG background colour on an
        // opaque canvas, not with the animation's matte.
        DibPtr canvas(CreateSolidDib(width, height, AfxGetApp()->m_crJpegBackground, 255));
        if (!canvas)
            return FALSE;
        // The background is drawn first, as the bottom item of the frame would be.
        if (background)
            background->Draw(canvas.get(), POINT{0, 0}, 1);
        frame.DrawZoomed(canvas.get(), POINT{0, 0}, 1);
        image.reset(ConvertDibTo24Bits(canvas.get()));
        if (!image)
            return FALSE;
    }
    if (image->biBitCount == 24)
        if (DibPtr palette = ConvertToPaletteIfFewColours(image.get()))
            image = std::move(palette);
    pack.m_pDib = image.release();
    return TRUE;
}

// Size, matte and colour settings come from the animation. Pack and record are touched only after
// rendering and quantising have both succeeded, so a FALSE leaves them as they were.
BOOL SaveFrameAsGif(CAnimFrame& frame, CQelImageInfoPack& pack, CQelGifExportData& record,
                    const CAnimation& animation, CObjItem* background) {
    CQuantizedFrameImage image;
    if (!image.Init(background, animation.m_nWidth, animation.m_nHeight,
                    GifExportMatte(animation.m_crMatte), animation.m_crImportColor, frame))
        return FALSE;
    if (!image.Quantize(animation.m_nColors, animation.m_nDither, animation.m_nIntensity, TRUE))
        return FALSE;
    image.FillPack(pack, record);
    return TRUE;
}
