// CObjItem: places one drawable in a frame: the banner position of the drawable's image, the
// item's transparency and a counted reference to the drawable. It draws the drawable at a zoom,
// hit-tests it, draws its selection marks and handles, and finds the shared images the
// drawable uses.
#pragma once

#include "model/base/RefObject.h"
#include "model/limits/RenderTally.h"
#include "platform/WinTypes.h"

#include <string>

class CDibObject;
class CImageSource;
class CImageSourceList;
class CFileImageSource;
class CMarkCanvas;
class CResImageSource;

// Handle answers of CObjItem::HandleFromPoint besides the handle indexes.
constexpr int kRotateHandle = -1;
constexpr int kNoHandle = -3;

// Colours of the marks.
constexpr COLORREF kLastSelectionColour = RGB(0, 128, 255);
constexpr COLORREF kSelectionColour = RGB(0, 0, 0);
constexpr COLORREF kRotateArmColour = RGB(0, 64, 191);

class CObjItem : public CRefObject {
public:
    // Every field 0, no drawable.
    CObjItem() = default;
    // The other's fields and a counted reference to the same drawable.
    CObjItem(const CObjItem& other);
    CObjItem& operator=(const CObjItem&) = delete;
    ~CObjItem() override;

    // Copies size, position, transparency and the drawable reference.
    void Assign(const CObjItem& other);
    CDibObject* GetObject() const { return m_pObject; }
    // Replaces the drawable: the new one is referenced before the old one is released.
    void SetObject(CDibObject* object);

    // The drawable's image size when there is a drawable, else the item's own size.
    void GetSize(int* width, int* height) const;
    // The content element's scaled bounds (left, top, right, bottom); zero without drawable or
    // content.
    void GetOutlineBounds(double out[4]) const;
    // The point (banner coordinates) lies in the item's box and, where the drawable has an
    // image, on a pixel whose alpha is not 0.
    bool HitTest(POINT point) const;
    // Draws the shadow and then the image onto the 32-bit destination placed at dstPos. zoom 1
    // actual size, n >= 2 enlarged n times, -n reduced n times (0 draws nothing).
    void Draw(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const;

    // The handle squares; for the last selected item in its own colour and with the rotation
    // handle. origin is the screen position of banner point (0, 0).
    void DrawSelectionMark(CMarkCanvas* dc, POINT origin, int zoom, bool last) const;
    // The centre disc and the rotation arm with its knob, for closed outlines only; scale is the
    // effective zoom (2 for 2:1, 0.5 for 1:2).
    void DrawHandles(CMarkCanvas* dc, POINT origin, double scale) const;
    // The handle under the point (banner coordinates): its index (the lowest when several are
    // within 3 units), kRotateHandle, or kNoHandle.
    int HandleFromPoint(POINT point, double scale) const;
    // Moves the content's outline; callers move x and y themselves.
    void OffsetOutline(POINT offset);

    // The built-in image with that number among the texture, then the fill's and the stroke's
    // image or pattern; null when none.
    CResImageSource* FindBuiltinImage(int32_t number) const;
    // The same search for the image file with that time, size and path.
    CFileImageSource* FindFileImage(int64_t fileTime, uint32_t size, const std::string& path) const;
    // True when a built-in image in use (the texture, and the paints' image or pattern by their
    // kinds) has no pixels: it could not be made from the image packs.
    bool LacksBuiltinImage() const;
    // Adds every file image in use (the texture, and the paints' image or pattern by their
    // kinds) to the list once.
    void CollectFileImages(CImageSourceList& list) const;
    // Gives every file image in use that has no pixels a copy of the pixels of the list's source
    // with the same file key. Each block keeps one owner: the list's sources keep theirs and free
    // them when released.
    void ResolveFileImageIds(const CImageSourceList& list);
    // Makes every file image reference in use whose source has no pixels refer to the list's
    // source with the same file key instead.
    void BindFileImages(const CImageSourceList& list);

    int32_t m_nWidth = 0; // used only without a drawable
    int32_t m_nHeight = 0;
    int32_t m_nX = 0; // banner position of the image's top-left pixel
    int32_t m_nY = 0;
    int32_t m_nTransparency = 0; // 0 opaque .. 255 invisible

private:
    friend class CRenderTally;

    CDibObject* m_pObject = nullptr; // one counted reference
    CTallyLinks m_TallyLinks;        // the documents' tallies that count this item
};

// The drawing of one bitmap at a zoom: the blend family by zoom (actual size, enlarged,
// reduced) and its implementation by the processor flag. Positions are unscaled.
void BlendAtZoom(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                 int zoom, int threshold);
