// The flat images of the GIF and icon exports: a frame rendered with the banner background,
// blended onto the matte colour where it is half transparent, with a mask of its fully
// transparent pixels, then cut down to the pixels that show; and the palette-size rule.
#pragma once

#include "animation/export/GifFrameEntry.h"

class CAnimFrame;
class CObjItem;
class CStatusProgressSink;

// The frame at width x height over the background item (may be null) as a 24-bit image: fully
// opaque pixels as they are, fully transparent ones in the transparent colour with their mask
// bit set, the others blended onto the matte. The mask is null when no pixel is transparent.
// The sink (may be null) is stepped after each row. FALSE, both null, when rendering or an
// allocation fails.
BOOL RenderGifImage(const CAnimFrame& frame, CObjItem* background, int width, int height,
                    COLORREF matte, COLORREF transparent, DibPtr& colour, DibPtr& mask,
                    CStatusProgressSink* sink);

// Shrinks an entry with a mask to the rectangle of its opaque pixels, moving its position by
// the cut; an entry without an opaque pixel becomes its top-left pixel (transparent). FALSE
// when the cut fails (the entry then stays as it was).
BOOL CropToOpaqueBounds(GifFrameEntry& entry);

// The matte the exports blend onto: a colour with a non-zero high byte counts as white.
COLORREF GifExportMatte(COLORREF matte);

// Palette size of a GIF for the number of colours used: the next power of two of at least 2.
// With a transparent index (stored right after the used colours), a full size is doubled so
// that the index still names a slot.
int GifPaletteSize(int leafs, bool transparentIndex);

// The colours the quantiser may use for the colours count: one less when the palette keeps a
// transparent index, but never fewer than two, so that a two-colour GIF keeps both and its
// palette grows to hold the index.
int GifQuantizerColours(int colours, bool transparentIndex);
