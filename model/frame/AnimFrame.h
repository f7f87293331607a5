// CAnimFrame: one picture of the animation: the stack of object items from bottom to top, the
// selected items, and the GIF attributes the frame carries into an export (delay, disposal,
// interlace). It draws its items at a zoom or a fractional scale, renders them into a fresh
// image with true alpha, and hit-tests them.
#pragma once

#include "dib/DibHelpers.h"
#include "model/base/RefObject.h"
#include "model/object/ObjItemList.h"
#include "platform/WinTypes.h"

#include <cstdint>

class CMarkCanvas;

// The GIF graphic-control byte with the disposal method in its bits 2..4.
BYTE WithDisposalMethod(BYTE control, int method);

class CAnimFrame : public CRefObject, private TRefListWatcher<CObjItem> {
public:
    CAnimFrame() { m_ObjList.SetWatcher(this); }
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

    // Stacking order of the selection. A raise walks the list from the top down and moves every
    // selected item above the unselected item directly over it; a lower walks from the bottom
    // up likewise. Selected items keep their order among themselves. False when nothing moved.
    bool RaiseSelection();
    bool LowerSelection();
    // Raises (lowers) until the top (bottom) item is a selected one, at most count - 1 times, so
    // a selection that holds none of the items ends at once.
    bool RaiseSelectionToTop();
    bool LowerSelectionToBottom();

    // The banner rectangle (left, top, right, bottom; right and bottom exclusive) that the
    // selected items' images and shadows cover; false when no selected item has an image.
    bool GetSelectionExtent(int64_t out[4]) const;
    // A new image of the selected items composited bottom to top with true alpha, each shadow
    // under its object, and the banner position of its top-left pixel; null when no selected
    // item has an image or memory runs out.
    DibPtr FlattenSelection(POINT* origin) const;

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

private:
    friend class CRenderTally;

    // The items that join or leave the list join or leave the tallies that count the frame.
    void OnJoin(CObjItem* item) override;
    void OnLeave(CObjItem* item) override;

    CTallyLinks m_TallyLinks; // the documents' tallies that count this frame
};
