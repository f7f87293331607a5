// The single frame of a still GIF while it is prepared: rendered and cropped as the animation
// export does it, quantised to its own palette, then moved into the pack.
#pragma once

#include "animation/export/GifFrameEntry.h"

class CAnimFrame;
class CObjItem;
class CQelImageInfoPack;
struct CQelGifExportData;

class CQuantizedFrameImage {
public:
    // The frame flattened over the background item at the banner size and cropped to its opaque
    // pixels; position, delay and frame kept. FALSE when it cannot be rendered.
    BOOL Init(CObjItem* background, int width, int height, COLORREF matte, COLORREF transparent,
              CAnimFrame& frame);
    // A palette of at most colours entries (one less with a mask, the slot after the used
    // colours being the transparent index; 0 without a mask) and the image mapped to it, with
    // progress on the status bar when asked. FALSE when it cannot be mapped.
    BOOL Quantize(int colours, int dither, int intensity, BOOL showProgress);
    // Moves the images into the pack's first block with the frame's GIF bytes, delay, position
    // and the transparent index; the record becomes a still of that palette size.
    void FillPack(CQelImageInfoPack& pack, CQelGifExportData& record);

    GifFrameEntry m_Entry;
    int m_nTransIndex = -1;
    int m_nPaletteSize = 0;
};
