// CShapeElement: the content element of every vector object (preset shapes, polygons, lines and
// curves, symbols, text, the banner background). It fills and strokes its outline with two
// paints after the element transform has scaled and turned it, then textures and bevels the
// result into a new 32-bit image.
#pragma once

#include "model/element/ElementBase.h"
#include "model/paint/RenderPaint.h"

class CShapeElement : public CElementBase {
public:
    // Filled, no stroke, the fill and stroke paints in the application's current fill and
    // stroke colours; base defaults (bevel on); no outline until the creator sets one.
    CShapeElement();
    // Default paints, then CopyFrom(other); reference count 0.
    CShapeElement(const CShapeElement& other);
    CShapeElement& operator=(const CShapeElement&) = delete;
    // Releases the outline, then the paints and the base part go.
    ~CShapeElement() override;

    // The outline scaled and turned, filled and stroked on a transparent image, then textured
    // and bevelled. Null when the outline has no vertex, when there is nothing to paint (not
    // filled, no stroke), for a zero size or when memory runs out.
    BITMAPINFOHEADER* Render() override;
    // Rotation, the filled flag as int32 and the stroke width; returns the bytes written.
    int SaveState(CFile& file) const override;
    // Reads that record; FALSE, with nothing changed, on a short read or a value that is not
    // finite.
    BOOL LoadState(CFile& file) override;
    // The outline's move-to and line-to vertices with its bounds stretched onto the rectangle
    // (a flat side lands on the rectangle's middle).
    void DrawOutlineInRect(CLineCanvas* dc, const RECT& rect) const override;
    // A new shape element made by CopyFrom.
    CShapeElement* Clone() const override;
    // Banner position of pixel (0, 0) of Render's image: the stroke and the turn included. (0,
    // 0) without an outline or vertices.
    void GetRenderOrigin(POINT* origin) const override;
    // The covered area (stroke and fill) in grey 255 on an 8-bit image larger than the rendered
    // one by the bevel width on every side; null for a negative bevel width.
    BITMAPINFOHEADER* CreateBevelMask(const BITMAPINFOHEADER* rendered) const override;

    // Base fields, filled flag, stroke width, both paints, and a clone of the other's outline
    // (none when it has none).
    void CopyFrom(const CShapeElement& other);
    // Scales the outline's path to the given size. A side of the path narrower than 5e-8 (a
    // straight horizontal or vertical line) keeps its scale. Nothing for an empty path.
    void SetDisplaySize(const double* width, const double* height);
    // Bounds of the outline's path with the right and bottom edges scaled about the left and top
    // ones; all zero for an empty path.
    void GetDisplayBounds(double out[4]) const;
    // Render's image on an opaque background of the colour (thumbnails and preset buttons).
    BITMAPINFOHEADER* RenderOnColor(COLORREF background);

    BYTE m_bFilled = 1;
    double m_dStrokeWidth = 0.0; // banner pixels whatever the scale; 0 means no stroke
    RenderPaint m_FillPaint;
    RenderPaint m_StrokePaint;

private:
    BITMAPINFOHEADER* RenderOn(COLORREF background, BYTE alpha, int firstFlag);
};
