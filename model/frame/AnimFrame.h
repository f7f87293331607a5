// CAnimFrame: one picture of the animation: the stack of object items from bottom to top, the
// selected items, and the GIF attributes the frame carries into an export (delay, disposal,
// interlace). It draws its items at a zoom or a fractional scale, renders them into a fresh
// image with true alpha, and hit-tests them.
#pragma once

#include "model/base/RefObject.h"
#include "model/object/ObjItemList.h"
#include "platform/WinTypes.h"

class CMarkCanvas;

class CAnimFrame : public CRefObject {
public:
    CAnimFrame() = default;
    CAnimFrame(const CAnimFrame&) = delete;
    CAnimFrame& operator=(const CAnimFrame&) = delete;
    // Releases the selection first, then the items.
    ~CAnimFrame() override;

    // Bits 2..4 of the control byte.
    void SetDisposalMethod(int method);
    // The bottom item; null without items.
    CObjItem* GetFirstItem() const { return m_ObjList.GetHead(); }

    // Every item from bottom to top as CObjItem::Draw draws it.
    void DrawZoomed(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const;
    // Every item scaled by scale / 32768 onto the destination placed at (0, 0): the frames
    // list's thumbnails.
    void Draw(BITMAPINFOHEADER* dst, int scale) const;
    // A new width x height image of the frame with true alpha over transparent black, the extra
    // item (the banner background, may be null) beneath everything; null when it cannot be
    // allocated.
    BITMAPINFOHEADER* RenderToDib(CObjItem* extra, int width, int height) const;

    bool IsObjectSelected(const CObjItem* item) const { return m_SelList.Contains(item); }
    // The topmost item hit at the banner point, or null.
    CObjItem* ItemFromPoint(POINT point) const;
    // The topmost selected item with a handle under the point; its answer goes to *handle.
    // Null when none (then *handle holds the last answer, or stays when nothing was asked).
    CObjItem* HandleFromPoint(POINT point, double scale, int* handle) const;
    // Moves every selected item and its outline by the offset; positions stop at the ends of the
    // 32-bit range and the outline moves only as far as its item (OffsetItem).
    void OffsetSelection(POINT offset);
    // Selection marks in selection order, the last one marked as such.
    void DrawSelectionMarks(CMarkCanvas* dc, POINT origin, int zoom) const;

    // Gives every drawable without content an image element holding its image, and a new
    // image name.
    void MakeImageElements();
    // A new frame with the same attributes and copies of every item and drawable, the copies
    // named "Copy of " and the source's name; nothing selected. It joins a document only once
    // CanAddFrames (model/limits/DocLimitChecks.h) allows it.
    CAnimFrame* Duplicate() const;

    BYTE m_byControl = 8;          // GIF graphic-control packed byte, disposal in bits 2..4
    BYTE m_byTransparentIndex = 0; // from an imported GIF frame; kept, not used by the export
    WORD m_wDelay = 20;            // 1/100 s
    DWORD m_dwReserved = 0;        // copied and stored only
    BYTE m_byDescriptor = 0x80;    // GIF image-descriptor packed byte; 0x40 interlaced
    CObjItemList m_ObjList;        // bottom first
    CObjItemList m_SelList;        // selection order; the last is the edited item
};
