// CElementBase: what the two kinds of content element (vector shape, image) share: the scale and
// rotation that place the outline on the banner, the texture laid over the rendered pixels, the
// bevel settings and the reference to the outline. Its virtual operations are how drawables,
// tools, items and property bars reach the content.
#pragma once

#include "model/base/RefObject.h"
#include "model/image/ImageSource.h"
#include "model/outline/PathGear.h"
#include "platform/File.h"
#include "platform/WinTypes.h"
#include "qel/vector/QelVectorRender.h"

class CLineCanvas;

class CElementBase : public CRefObject {
public:
    // Scale 1, rotation 0, no texture, bevel on (azimuth 45, elevation 45, width 5), no outline.
    CElementBase() = default;
    CElementBase(const CElementBase&) = delete;
    CElementBase& operator=(const CElementBase&) = delete;
    // Releases the texture, and the outline when the kind has not dropped it already.
    ~CElementBase() override;

    // A new 32-bit packed DIB of the content, the caller's; null when there is nothing to show.
    // An element may hand back its own image instead (see OwnsImage).
    virtual BITMAPINFOHEADER* Render();
    // True when dib is the element's own image, which Render returns as it stands when nothing
    // transforms it: whoever holds that result must never free it. False for null.
    virtual bool OwnsImage(const BITMAPINFOHEADER* dib) const;
    virtual void GetDisplaySize(double* width, double* height) const;
    // The kind's state record; the base writes and reads nothing (0 bytes, TRUE).
    virtual int SaveState(CFile& file) const;
    virtual BOOL LoadState(CFile& file);
    // The outline through the element matrix, zoomed and offset, each vertex rounded to whole
    // pixels: move-to and line-to entries only.
    virtual void DrawTransformedOutline(CLineCanvas* dc, double zoomX, double zoomY,
                                        const POINT& offset) const;
    virtual void DrawOutlineInRect(CLineCanvas* dc, const RECT& rect) const;
    // Moves handle `index` to the banner point through the outline, which may rewrite the scale.
    virtual void SetHandle(int index, double* x, double* y);
    virtual void CopyRotation(const CElementBase* other);
    // A new base element with this one's base fields; the outline is not copied.
    virtual CElementBase* Clone() const;
    // Banner position of the top-left pixel of the rendered image: the corner of the bounds of
    // the outline placed by the element matrix, rounded.
    virtual void GetRenderOrigin(POINT* origin) const;
    virtual void AddToPath(QelVecLib::CQelPathStorage& path) const;
    virtual void MoveBy(const POINT* delta);
    virtual void GetHandlePoints(double* xs, double* ys) const;
    virtual int GetHandleCount() const;
    // The grey height field of the bevel pass for the rendered image (larger by the bevel width
    // on every side), the caller's; null when the kind has none.
    virtual BITMAPINFOHEADER* CreateBevelMask(const BITMAPINFOHEADER* rendered) const;

    CPathGear* GetPathGear() const { return m_pPathGear; }
    CImageSource* GetTexture() const { return m_pTexture; }
    // Replace the reference: the new one (or null) gains one, the old one loses one.
    void SetPathGear(CPathGear* gear);
    void SetTexture(CImageSource* texture);

    // Keeps the rotation within [0, 360]: 360 is subtracted while above 360 and added while
    // below 0 (360 itself stays). A value that is not finite becomes 0.
    void SetRotation(double degrees);
    // Turns the object so that it points from the centre of its scaled bounds towards the
    // banner point (0 to the right, 90 straight up).
    void RotateToPoint(double x, double y);
    // The outline's bounds with the right and bottom edges scaled about the left and top edges;
    // rotation not applied. All zero without an outline.
    void GetScaledBounds(double out[4]) const;
    // Copies scale, rotation, texture (by reference) and the bevel settings; not the outline.
    void CopyBase(const CElementBase& other);

    // The element matrix: the outline scaled about the top-left corner of its bounds, then
    // turned about the centre of the scaled box, which stays in place. Identity without an
    // outline.
    QelVecLib::CQelTransMatrix GetElementMatrix() const;
    // The rotation as the outline's handle operations take it: radians, clockwise positive in
    // the y-down plane.
    double GetHandleAngle() const;

    // The end of every render: the texture pass when there is a texture with pixels, then the
    // bevel pass when the bevel is on.
    void ApplyTextureAndBevel(BITMAPINFOHEADER* rendered) const;
    // Tiles the texture over the rendered pixels; FALSE when there is nothing to tile.
    BOOL ApplyTexture(BITMAPINFOHEADER* rendered) const;
    // Lights the rendered pixels as a relief raised along the object's edges; FALSE when the
    // kind gives no bevel mask.
    BOOL ApplyBevel(BITMAPINFOHEADER* rendered) const;

    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dRotation = 0.0; // degrees, counter-clockwise on screen, within [0, 360]

protected:
    CImageSource* m_pTexture = nullptr; // one counted reference

public:
    int32_t m_nBevelOn = 1;
    int32_t m_nBevelAzimuth = 45;   // degrees: the direction the light comes from
    int32_t m_nBevelElevation = 45; // degrees above the image plane
    int32_t m_nBevelWidth = 5;      // pixels

protected:
    CPathGear* m_pPathGear = nullptr; // one counted reference
};
