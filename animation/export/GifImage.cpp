/*
 * Duplicates a frame image all or nothing, since a colour copy without its mask would turn
 * transparent pixels opaque.
 */
#include "animation/export/GifImage.h"

GifImage CopyGifImage(const GifImage& image) {
    GifImage copy;
    if (image.IsEmpty())
        return copy;
    copy.colour.reset(CopyDib(image.colour.get()));
    if (image.mask)
        copy.mask.reset(CopyDib(image.mask.get()));
    if (!copy.colour || (image.mask && !copy.mask)) {
        copy.Free();
        return copy;
    }
    copy.x = image.x;
    copy.y = image.y;
    return copy;
}
