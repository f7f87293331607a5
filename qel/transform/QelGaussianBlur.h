// Gaussian blurs of one channel: the grey levels of an 8-bit image (the bevel's height field)
// and the alpha bytes of a 32-bit image (shadows and glows). The blur has a standard deviation
// of half the radius and reaches the radius; pixels past the image's edges repeat the edge
// pixels, so a flat image stays flat.
#pragma once

#include "qel/transform/QelSinglePixelProcessBase.h"

// Blurs the pixel bytes of an 8-bit image (their palette is not looked at); FALSE for another
// depth. A radius of 0 or less changes nothing.
class CQelGaussianBlurGrayImg : public CQelSinglePixelProcessBase {
public:
    explicit CQelGaussianBlurGrayImg(int radius) : m_nRadius(radius) {}
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    int m_nRadius;
};

// Blurs the alpha bytes of a 32-bit image, leaving the colours; FALSE for another depth.
class CQelGaussianBlurAlphaChannel : public CQelSinglePixelProcessBase {
public:
    explicit CQelGaussianBlurAlphaChannel(int radius) : m_nRadius(radius) {}
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    int m_nRadius;
};

// The blur itself, on the byte at offset channel of every step-byte pixel; radii above 255 are
// taken as 255.
void QelBlurChannel(CQelObjImage& image, int channel, int step, int radius,
                    CQelObjProgress* progress);
