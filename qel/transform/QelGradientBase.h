// Common part of the five gradient renderers: each maps a pixel to a position along its
// gradient, and the base writes the definition's colour and opacity at that position.
#pragma once

#include "qel/transform/QelGradientColorsDefine.h"
#include "qel/transform/QelSinglePixelProcessBase.h"

class CQelGradientBase : public CQelSinglePixelProcessBase {
public:
    // The pixel mode every caller passes: the gradient replaces each pixel's colour and opacity.
    // It is the library's only mode, so the renderers take any value as this one.
    static constexpr int kReplacePixels = -3;

    // Writes every pixel of a 32-bit image; FALSE for any other depth.
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

protected:
    // Coordinates of the renderers are pixel centres, x to the right and y down from the
    // top-left pixel, as the image is seen on screen.
    CQelGradientBase(const CQelGradientColorsDefine& define, BYTE reverse, int mode);

    // Pixels the whole gradient line covers on a width x height image; it sets how finely the
    // colours are tabulated.
    virtual double GetSpan(int width, int height) const = 0;
    // Positions of the pixels of row y along the gradient: 0 at its start, 1 at its end
    // (values outside are clamped).
    virtual void ComputeRow(float* t, int y, int width) const = 0;

private:
    CQelGradientColorsDefine m_Define;
    bool m_bReverse;
};
