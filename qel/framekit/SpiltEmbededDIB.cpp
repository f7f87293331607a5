/*
 * Compares a frame with the image beneath it and cuts out the part that has to be drawn. Reset
 * does the comparison once: it rejects pairs that cannot be split, stores one state byte per frame
 * pixel in m_state and finds the rectangle of changed pixels. Split then crops the frame to that
 * rectangle and builds a new mask from the states. SplitOpacity and SplitTransparency differ only
 * in how they treat unchanged pixels. Reset must come first, and its frame image must still exist
 * when a split runs.
 */
#include "qel/framekit/SpiltEmbededDIB.h"

#include "dib/RgbRowReader.h"
#include "qel/framekit/CropFrame.h"
#include "qel/framekit/FrameKitDib.h"

#include <algorithm>
#include <memory>

namespace {

// The entries of the tables of two 8-bit images when both give the same colours to them and no
// colour twice: where two rows hold only indices below it, equal indices are equal colours.
// 0 when that does not hold.
int SharedDistinctEntries(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    if (!a || !b || a->biBitCount != 8 || b->biBitCount != 8)
        return 0;
    const int count = FrameKit::GetPaletteCount(a);
    if (count != FrameKit::GetPaletteCount(b) || count <= 0)
        return 0;
    uint32_t ca[256], cb[256];
    FrameKit::GetPaletteColors(a, ca);
    FrameKit::GetPaletteColors(b, cb);
    // Only colours are compared, so the reserved byte of a palette entry cannot make two tables
    // differ.
    if (!std::equal(ca, ca + count, cb))
        return 0;
    // Sorting brings repeated colours side by side. A repeated colour rules out the index
    // comparison, because two different indices could then show the same colour and be marked as
    // changed.
    std::sort(ca, ca + count);
    return std::adjacent_find(ca, ca + count) == ca + count ? count : 0;
}

// Whether every index of the row lies below count.
bool IndicesBelow(const BYTE* row, int width, int count) {
    BYTE largest = 0;
    for (int x = 0; x < width; ++x)
        largest = std::max(largest, row[x]);
    // An index at or past count has no entry in the table, so such a row is compared by colour
    // instead.
    return width == 0 || largest < count;
}

// Whether a pixel of columns [left, right) of row y is opaque; a null mask is all opaque.
bool AnyOpaque(const BITMAPINFOHEADER* mask, int y, int64_t left, int64_t right) {
    if (left >= right)
        return false;
    if (!mask)
        return true;
    const BYTE* row = GetDibRow(mask, y);
    for (int64_t x = left; x < right; ++x)
        if (!FrameKit::IsMaskBitSet(row, int(x)))
            return true;
    return false;
}

} // namespace

void CSpiltEmbededDIB::Reset(const BITMAPINFOHEADER* refColour, const BITMAPINFOHEADER* refMask,
                             POINT refPos, const BITMAPINFOHEADER* colour,
                             const BITMAPINFOHEADER* mask, POINT pos) {
    m_pColour = m_pMask = nullptr;
    // Every early return below leaves m_bCanSplit false, so nothing from an earlier Reset can be
    // split.
    m_bCanSplit = m_bAnyChanged = m_bUnchangedInside = false;
    m_changed = {0, 0, 0, 0};
    m_state.clear();
    if (!FrameKit::IsFrameDib(colour) || (mask && !FrameKit::IsMaskOf(mask, colour)))
        return;
    if (refColour &&
        (!FrameKit::IsFrameDib(refColour) || (refMask && !FrameKit::IsMaskOf(refMask, refColour))))
        return;
    if (!refColour)
        refMask = nullptr;
    m_pColour = colour;
    m_pMask = mask;
    m_pos = pos;
    const int w = colour->biWidth, h = colour->biHeight;
    // Frame pixel (x, y) lies on reference pixel (x + dx, y + dy).
    const int64_t dx = int64_t(pos.x) - refPos.x, dy = int64_t(pos.y) - refPos.y;
    const int refW = refColour ? refColour->biWidth : 0, refH = refColour ? refColour->biHeight : 0;

    // Opaque reference pixels outside the frame would stay on the screen.
    for (int ry = 0; ry < refH; ++ry) {
        // The 64-bit offsets keep the sums and differences of positions from overflowing.
        // Reference rows above or below the frame must be wholly transparent; in the other rows
        // this holds for the columns left of dx and from dx + w on.
        const int64_t fy = ry - dy;
        if (fy < 0 || fy >= h) {
            if (AnyOpaque(refMask, ry, 0, refW))
                return;
        } else if (AnyOpaque(refMask, ry, 0, std::clamp<int64_t>(dx, 0, refW)) ||
                   AnyOpaque(refMask, ry, std::clamp<int64_t>(dx + w, 0, refW), refW)) {
            return;
        }
    }

    CRgbRowReader image(colour);
    std::unique_ptr<CRgbRowReader> reference;
    if (refColour)
        reference = std::make_unique<CRgbRowReader>(refColour);
    const int shared = SharedDistinctEntries(colour, refColour);
    // Pixels start as clear, so the mask branch below can skip those that are transparent on both
    // sides.
    m_state.assign(size_t(w) * size_t(h), kClear);
    // Frame columns [refLeft, refRight) lie over the reference's columns.
    const int refLeft = int(std::clamp<int64_t>(-dx, 0, w));
    // Using refLeft as the lower bound makes the range empty, not reversed, when the images do not
    // overlap.
    const int refRight = int(std::clamp<int64_t>(refW - dx, refLeft, w));
    // The bounds start reversed, so right > left becomes true only once a changed pixel has been
    // met.
    LONG left = w, top = h, right = 0, bottom = 0;
    for (int y = 0; y < h; ++y) {
        const int64_t ry = y + dy;
        const bool refRowIn = refColour && ry >= 0 && ry < refH;
        // A mask row without a set bit where it counts is no mask at all.
        const BYTE* refMaskRow =
            refRowIn && refMask && refLeft < refRight &&
                    FrameKit::AnyMaskBit(refMask, int(ry), int(refLeft + dx), int(refRight + dx))
                ? GetDibRow(refMask, int(ry))
                : nullptr;
        const BYTE* maskRow =
            mask && FrameKit::AnyMaskBit(mask, y, 0, w) ? GetDibRow(mask, y) : nullptr;
        const BYTE* row = GetDibRow(colour, y);
        const BYTE* refRow = refRowIn ? GetDibRow(refColour, int(ry)) : nullptr;
        BYTE* state = &m_state[size_t(y) * size_t(w)];
        int first = w, last = -1;
        if (!maskRow && !refMaskRow) {
            // No mask on either side: a pixel over the reference is unchanged when its colour
            // is, every other one changed. Rows of the same distinct table compare by index.
            const int over = refRow ? refRight : refLeft;
            // Without a reference row, over equals refLeft, so the test fails before refRow is
            // used and the loops over the shared columns do nothing.
            if (shared && over > refLeft && IndicesBelow(row + refLeft, over - refLeft, shared) &&
                IndicesBelow(refRow + (refLeft + dx), over - refLeft, shared)) {
                for (int x = refLeft; x < over; ++x)
                    state[x] = row[x] == refRow[x + dx] ? kUnchanged : kChanged;
            } else {
                const uint32_t* colours = image.Read(row);
                const uint32_t* refColours = refRow ? reference->Read(refRow) : nullptr;
                for (int x = refLeft; x < over; ++x)
                    state[x] = colours[x] == refColours[x + dx] ? kUnchanged : kChanged;
            }
            // The frame is opaque in this row and nothing lies beneath it on either side of the
            // reference, so these pixels must be drawn.
            std::fill(state, state + refLeft, BYTE(kChanged));
            std::fill(state + over, state + w, BYTE(kChanged));
            const BYTE* changed = std::find(state, state + w, BYTE(kChanged));
            if (changed != state + w) {
                first = int(changed - state);
                last = w - 1;
                // A changed pixel was found from the left, so this scan ends there at the latest.
                while (state[last] != kChanged)
                    --last;
            }
        } else {
            const uint32_t* colours = image.Read(row);
            const uint32_t* refColours = refRow ? reference->Read(refRow) : nullptr;
            for (int x = 0; x < w; ++x) {
                const bool refOpaque =
                    refColours && x >= refLeft && x < refRight &&
                    !(refMaskRow && FrameKit::IsMaskBitSet(refMaskRow, int(x + dx)));
                if (maskRow && FrameKit::IsMaskBitSet(maskRow, x)) {
                    // Drawing a transparent pixel cannot remove what the reference shows here. The
                    // frame cannot be split, and the states gathered so far are dropped.
                    if (refOpaque) {
                        m_state.clear();
                        return;
                    }
                    continue;
                }
                // A pixel with no opaque reference beneath it is changed whatever its colour.
                if (refOpaque && colours[x] == refColours[x + dx]) {
                    state[x] = kUnchanged;
                    continue;
                }
                state[x] = kChanged;
                first = std::min(first, x);
                last = x;
            }
        }
        if (last >= 0) {
            left = std::min<LONG>(left, first);
            right = std::max<LONG>(right, last + 1);
            top = std::min<LONG>(top, y);
            // Rows are visited downwards, so the latest changed row sets the exclusive bottom
            // edge.
            bottom = y + 1;
        }
    }
    m_bCanSplit = true;
    m_bAnyChanged = right > left;
    if (!m_bAnyChanged)
        return;
    m_changed = {left, top, right, bottom};
    // The states are searched only inside the changed rectangle, since unchanged pixels outside it
    // are cut away and make no difference to the result. The search ends at the first hit.
    for (LONG y = top; y < bottom && !m_bUnchangedInside; ++y)
        for (LONG x = left; x < right; ++x)
            if (m_state[size_t(y) * size_t(w) + size_t(x)] == kUnchanged) {
                m_bUnchangedInside = true;
                break;
            }
}

BOOL CSpiltEmbededDIB::Split(bool transparentUnchanged, DibPtr& outColour, DibPtr& outMask,
                             POINT& outPos, BOOL* alternative) const {
    outColour.reset();
    outMask.reset();
    if (alternative)
        *alternative = FALSE;
    if (!m_bCanSplit)
        return FALSE;
    // There is no rectangle to crop here, so a single transparent pixel stands for the frame;
    // alternative stays FALSE.
    if (!m_bAnyChanged) {
        outPos = m_pos;
        return FrameKit::CreateTransparentPixel(m_pColour, outColour, outMask) ? TRUE : FALSE;
    }
    DibPtr colour, unused;
    // The frame's own mask is not cropped along: the new mask comes from m_state, which also knows
    // the unchanged pixels.
    if (!CropFrame(m_pColour, nullptr, m_changed, colour, unused))
        return FALSE;
    const int w = m_changed.right - m_changed.left, h = m_changed.bottom - m_changed.top;
    DibPtr mask = FrameKit::CreateMaskDib(w, h, false);
    if (!mask)
        return FALSE;
    bool anyTransparent = false;
    // m_state has one byte per pixel and no row padding, so its stride is the frame's width.
    const size_t stride = size_t(m_pColour->biWidth);
    for (int y = 0; y < h; ++y) {
        const BYTE* state = &m_state[size_t(m_changed.top + y) * stride + size_t(m_changed.left)];
        BYTE* row = GetDibRow(mask.get(), y);
        for (int x = 0; x < w; ++x)
            if (state[x] == kClear || (transparentUnchanged && state[x] == kUnchanged)) {
                FrameKit::SetMaskBit(row, x);
                anyTransparent = true;
            }
    }
    // The outputs are set only after both images exist, so a failed crop or mask leaves them null.
    outColour = std::move(colour);
    if (anyTransparent)
        outMask = std::move(mask);
    // A frame at x = 30 whose first changed column is 5 is handed out at x = 35.
    outPos = {m_pos.x + m_changed.left, m_pos.y + m_changed.top};
    if (alternative && !transparentUnchanged)
        *alternative = m_bUnchangedInside ? TRUE : FALSE;
    return TRUE;
}

BOOL CSpiltEmbededDIB::SplitOpacity(DibPtr& outColour, DibPtr& outMask, POINT& outPos,
                                    BOOL* alternative) const {
    return Split(false, outColour, outMask, outPos, alternative);
}

BOOL CSpiltEmbededDIB::SplitTransparency(DibPtr& outColour, DibPtr& outMask, POINT& outPos,
                                         BOOL* alternative) const {
    return Split(true, outColour, outMask, outPos, alternative);
}
