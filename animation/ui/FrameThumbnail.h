// The thumbnails of the frames list: how a banner fits the picture area of a row, and the frame
// drawn at that size over the transparency checkerboard with the banner background beneath.
#pragma once

#include <QImage>

class CAnimFrame;
class CObjItem;

struct SThumbnailFit {
    int width = 1; // at least 1 x 1
    int height = 1;
    int scale = 32768; // 1/32768 units, at least 1
};

// Actual size when the banner fits the area, else reduced by the smaller of the two ratios and
// truncated.
SThumbnailFit FitThumbnail(int bannerWidth, int bannerHeight, int areaWidth, int areaHeight);

// The frame's items, and the background item's image beneath them (the item may be null), at
// the fit's scale; an opaque image, null when it cannot be made.
QImage RenderFrameThumbnail(const CAnimFrame& frame, const CObjItem* background,
                            const SThumbnailFit& fit);
