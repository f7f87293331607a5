// Splitting a frame against the screen it is drawn on: which part of the frame must be written
// when the reference (what the screen shows, an image at a position; transparent pixels show
// nothing) stays under it.
//
// Positions are on the banner. A pixel of the frame is
// - changed: opaque, and the reference there is transparent, outside its image or of another
//   colour (colours compare by their red, green and blue);
// - unchanged: opaque and the same colour as an opaque reference pixel;
// - clear: transparent in both.
// The frame can be split when drawing over the reference can give it: no reference pixel that
// is opaque lies where the frame is transparent or outside the frame's image.
#pragma once

#include "dib/DibHelpers.h"

#include <vector>

class CSpiltEmbededDIB {
public:
    // Images of 1, 4, 8, 24 or 32 bits with 1-bit masks (bit 1 = transparent) or null; the
    // reference colour may be null (an empty screen). Nothing is copied: the images must outlive
    // the splits.
    void Reset(const BITMAPINFOHEADER* refColour, const BITMAPINFOHEADER* refMask, POINT refPos,
               const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, POINT pos);

    BOOL IsCanSpilt() const { return m_bCanSplit; }
    // Nothing of the frame is changed (only meaningful when it can be split).
    BOOL IsEqual() const { return m_bCanSplit && !m_bAnyChanged; }

    // The bounding rectangle of the changed pixels cut out of the frame, unchanged pixels kept
    // opaque; the mask is null when nothing in it is transparent. With nothing changed, one
    // transparent pixel at the frame's position. alternative (may be null) tells whether the
    // rectangle holds unchanged pixels, so that SplitTransparency gives another image.
    BOOL SplitOpacity(DibPtr& outColour, DibPtr& outMask, POINT& outPos, BOOL* alternative) const;
    // The same rectangle with the unchanged pixels made transparent as well.
    BOOL SplitTransparency(DibPtr& outColour, DibPtr& outMask, POINT& outPos,
                           BOOL* alternative) const;

private:
    enum : BYTE { kClear = 0, kChanged = 1, kUnchanged = 2 };

    BOOL Split(bool transparentUnchanged, DibPtr& outColour, DibPtr& outMask, POINT& outPos,
               BOOL* alternative) const;

    const BITMAPINFOHEADER* m_pColour = nullptr;
    const BITMAPINFOHEADER* m_pMask = nullptr;
    POINT m_pos{0, 0};
    bool m_bCanSplit = false;
    bool m_bAnyChanged = false;
    bool m_bUnchangedInside = false;
    RECT m_changed{0, 0, 0, 0}; // in frame coordinates
    std::vector<BYTE> m_state;  // per frame pixel, rows from the top
};
