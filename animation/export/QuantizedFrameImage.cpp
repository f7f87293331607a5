/*
 * Takes one frame through three steps that share m_Entry: Init renders and crops it, Quantize
 * swaps the 24-bit image for a palette one and sets the index and palette size, and FillPack moves
 * the results out. The order matters: Quantize refuses to run without a colour image, and FillPack
 * empties the entry, so the object needs a new Init before it can be used again.
 */
#include "animation/export/QuantizedFrameImage.h"

#include "animation/export/ExportProgress.h"
#include "animation/export/GifRender.h"
#include "model/frame/AnimFrame.h"
#include "qel/imageio/QelImageInfoPack.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

BOOL CQuantizedFrameImage::Init(CObjItem* background, int width, int height, COLORREF matte,
                                COLORREF transparent, CAnimFrame& frame) {
    // A new entry drops the earlier images and position; the crop adds to the position, so an old
    // offset would otherwise carry over.
    m_Entry = GifFrameEntry{};
    m_Entry.frame = &frame;
    m_Entry.delay = frame.m_wDelay;
    if (!RenderGifImage(frame, background, width, height, matte, transparent, m_Entry.colour,
                        m_Entry.mask, nullptr))
        return FALSE;
    // A failed crop does not fail Init, because the entry then still holds its full-size images.
    CropToOpaqueBounds(m_Entry);
    return TRUE;
}

BOOL CQuantizedFrameImage::Quantize(int colours, int dither, int intensity, BOOL showProgress) {
    if (!m_Entry.colour)
        return FALSE;
    const bool masked = m_Entry.mask != nullptr;
    // The count of used colours is a static of the quantiser class, so it is cleared before the
    // run and read back after mapping.
    CQelQColorQuantizer::m_nLeafs = 0;
    CQelQColorQuantizer quantizer(GifQuantizerColours(colours, masked));
    CQelObjImage image;
    image.Attach(m_Entry.colour.get());

    CQuantizerProgress picking("Initializing...");
    if (showProgress) {
        picking.SetPos(0);
        BeginStatusProgress("Initializing...");
    }
    quantizer.PickColorBitmap(&image, m_Entry.mask.get(), showProgress ? &picking : nullptr);
    if (showProgress)
        EndStatusProgress();
    quantizer.FillPalette();

    CQuantizerProgress mapping("Converting to GIF file format...");
    if (showProgress) {
        mapping.SetPos(0);
        BeginStatusProgress("Converting to GIF file format...");
    }
    DibPtr mapped;
    const BOOL ok =
        quantizer.DitherBitmap(&image, m_Entry.mask.get(), mapped, dither, intensity,
                               showProgress ? &mapping : nullptr, POINT{m_Entry.x, m_Entry.y});
    if (showProgress)
        EndStatusProgress();
    if (!ok)
        return FALSE;
    // Both passes read the 24-bit image, so it is replaced only once mapping has succeeded.
    m_Entry.colour = std::move(mapped);
    const int leafs = CQelQColorQuantizer::m_nLeafs;
    // With a mask, 200 used colours give index 200 in a palette of 256, and 64 give index 64 in
    // one of 128.
    m_nTransIndex = masked ? leafs : 0;
    m_nPaletteSize = GifPaletteSize(leafs, masked);
    return TRUE;
}

void CQuantizedFrameImage::FillPack(CQelImageInfoPack& pack, CQelGifExportData& record) {
    pack.m_pDib = m_Entry.colour.release();
    pack.m_pMask = m_Entry.mask.release();
    pack.m_nLeft = m_Entry.x;
    pack.m_nTop = m_Entry.y;
    pack.m_dwDelay = m_Entry.delay;
    pack.m_dwTransIndex = static_cast<DWORD>(m_nTransIndex);
    pack.m_nTransIndex = m_nTransIndex;
    if (m_Entry.frame) {
        pack.m_byImageDesc = m_Entry.frame->m_byDescriptor;
        pack.m_byGraphicCtrl = m_Entry.frame->m_byControl;
    }
    record.m_bAnimation = 0;
    record.m_nLoopCount = 0;
    record.m_nPaletteSize = m_nPaletteSize;
}
