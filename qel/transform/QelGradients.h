// The five gradient renderers. Each is given the definition, the reverse flag (non-zero: the
// gradient runs from its end to its start), the pixel mode (CQelGradientBase::kReplacePixels)
// and its geometry in pixel coordinates (x right, y down from the top-left pixel), then run once
// with ProcessWholeImage. Angles are in degrees, counter-clockwise on screen from the x axis.
#pragma once

#include "qel/transform/QelGradientBase.h"

// From the start at S to the end at E, constant across the line S-E; before S the start
// colour, beyond E the end colour.
class CQelLinearGradient : public CQelGradientBase {
public:
    CQelLinearGradient(const CQelGradientColorsDefine& define, BYTE reverse, int mode, int startX,
                       int startY, int endX, int endY);

protected:
    double GetSpan(int width, int height) const override;
    void ComputeRow(float* t, int y, int width) const override;

private:
    double m_sx, m_sy, m_dx, m_dy, m_len2;
};

// The start colour at S and at E, the end colour halfway between them: the linear gradient
// mirrored about the middle of S-E.
class CQelReflectedGradient : public CQelLinearGradient {
public:
    using CQelLinearGradient::CQelLinearGradient;

protected:
    double GetSpan(int width, int height) const override;
    void ComputeRow(float* t, int y, int width) const override;
};

// The start colour at the centre, the end colour at the radius and beyond.
class CQelRadialGradient : public CQelGradientBase {
public:
    CQelRadialGradient(const CQelGradientColorsDefine& define, BYTE reverse, int mode, int centerX,
                       int centerY, int radius);

protected:
    double GetSpan(int width, int height) const override;
    void ComputeRow(float* t, int y, int width) const override;

private:
    double m_cx, m_cy, m_radius;
};

// A sweep around the centre: the start colour in the direction of the angle, going
// counter-clockwise through the stops to the end colour after a full turn.
class CQelAngleGradient : public CQelGradientBase {
public:
    CQelAngleGradient(const CQelGradientColorsDefine& define, BYTE reverse, int mode, int centerX,
                      int centerY, int angle);

protected:
    double GetSpan(int width, int height) const override;
    void ComputeRow(float* t, int y, int width) const override;

private:
    double m_cx, m_cy, m_angle; // radians
};

// Diamonds around the centre: the start colour at the centre, the end colour on the square
// whose corner lies at the radius in the direction of the angle.
class CQelDiamondGradient : public CQelGradientBase {
public:
    CQelDiamondGradient(const CQelGradientColorsDefine& define, BYTE reverse, int mode, int centerX,
                        int centerY, int angle, int radius);

protected:
    double GetSpan(int width, int height) const override;
    void ComputeRow(float* t, int y, int width) const override;

private:
    double m_cx, m_cy, m_cos, m_sin, m_radius;
};
