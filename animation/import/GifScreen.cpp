/*
 * Plays a GIF's images one after another on a virtual screen and hands back, for each, a picture
 * of what the viewer would see. Show first asks IsHiddenBy whether the new image covers every
 * visible pixel; if so nothing is copied and at most a pointer is remembered in m_only. Otherwise
 * ShowOnCanvas paints m_canvas, copies it as the result and applies the disposal to the canvas.
 * Canvas and remembered image exclude each other. The calls must follow file order, since each
 * starts from the screen the last one left.
 */
#include "animation/import/GifScreen.h"

#include "animation/import/ImportBudget.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of a placed image that lies on the screen, in screen coordinates.
struct Span {
    int64_t left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
};

// The sums are 64-bit, so a position near the end of LONG cannot wrap. An image 50 wide at x = -10
// on a screen 100 wide gives left 0, right 40.
Span OnScreen(const BITMAPINFOHEADER* image, int64_t x, int64_t y, int64_t width, int64_t height) {
    return {std::max<int64_t>(x, 0), std::max<int64_t>(y, 0),
            std::min<int64_t>(x + image->biWidth, width),
            std::min<int64_t>(y + image->biHeight, height)};
}

const BYTE* PixelOf(const BITMAPINFOHEADER* image, int64_t x, int64_t y) {
    return GetDibRow(image, int(y)) + size_t(x) * 4;
}
BYTE* PixelOf(BITMAPINFOHEADER* image, int64_t x, int64_t y) {
    return GetDibRow(image, int(y)) + size_t(x) * 4;
}

// PixelOf steps four bytes a pixel and the callers read the fourth as alpha, so other depths and
// compressed images are refused here.
bool IsUsable(const BITMAPINFOHEADER* image) {
    return image && image->biBitCount == 32 && image->biCompression == BI_RGB &&
           image->biWidth > 0 && image->biHeight > 0;
}

} // namespace

CGifScreen::Disposal CGifScreen::DisposalOf(BYTE control) {
    // The method sits in bits 2 to 4: control 0x09 gives 2 (Background), 0x0D gives 3 (Previous).
    switch ((control >> 2) & 7) {
    case 2:
        return Disposal::Background;
    case 3:
    case 4: // some writers set the third bit for "restore previous"
        return Disposal::Previous;
    default: // 0 (not specified) and the undefined 5 to 7 keep the image, as browsers do
        return Disposal::Keep;
    }
}

CGifScreen::CGifScreen(int64_t width, int64_t height, CImportBudget& budget)
    : m_width(std::max<int64_t>(width, 0)), m_height(std::max<int64_t>(height, 0)),
      m_budget(budget) {}

CGifScreen::~CGifScreen() {
    DropCanvas();
}

bool CGifScreen::Show(DibPtr& image, LONG& x, LONG& y, BYTE control) {
    if (!IsUsable(image.get()))
        return false;
    const Disposal disposal = DisposalOf(control);
    const Placed top{image.get(), x, y};
    // An empty screen counts as hidden, so the first image takes the path without a canvas.
    if (!IsHiddenBy(top))
        return ShowOnCanvas(image, x, y, disposal);
    // The screen then shows the image alone, as it stands in the file.
    if (disposal == Disposal::Keep) {
        // Nothing older remains visible, so the canvas can go and give its bytes back; m_only
        // borrows the image, which the caller still owns.
        DropCanvas();
        m_only = top;
    } else if (disposal == Disposal::Background) {
        // Every pixel it drew lies in the rectangle that is cleared.
        DropCanvas();
        m_only = {};
    }
    // Restoring the previous screen leaves it as it was.
    return true;
}

bool CGifScreen::IsHiddenBy(const Placed& top) const {
    // A transparent pixel of the new image covers nothing. With opaque 10 by 10 images at (0, 0)
    // and then (5, 5), screen pixel (0, 0) maps to (-5, -5) and stays uncovered.
    const auto covered = [&top](int64_t sx, int64_t sy) {
        const int64_t ix = sx - top.x, iy = sy - top.y;
        return ix >= 0 && iy >= 0 && ix < top.image->biWidth && iy < top.image->biHeight &&
               PixelOf(top.image, ix, iy)[3] != 0;
    };
    if (m_canvas) {
        for (int64_t sy = 0; sy < m_height; ++sy)
            for (int64_t sx = 0; sx < m_width; ++sx)
                if (PixelOf(m_canvas.get(), sx, sy)[3] != 0 && !covered(sx, sy))
                    return false;
        return true;
    }
    if (!m_only.image)
        return true;
    // Parts of the remembered image outside the screen were never visible, so only its clipped
    // span is tested.
    const Span span = OnScreen(m_only.image, m_only.x, m_only.y, m_width, m_height);
    for (int64_t sy = span.top; sy < span.bottom; ++sy)
        for (int64_t sx = span.left; sx < span.right; ++sx)
            if (PixelOf(m_only.image, sx - m_only.x, sy - m_only.y)[3] != 0 && !covered(sx, sy))
                return false;
    return true;
}

bool CGifScreen::ShowOnCanvas(DibPtr& image, LONG& x, LONG& y, Disposal disposal) {
    if (!CImportBudget::AdmitsImage(m_width, m_height))
        return false;
    const uint64_t screenBytes = CImportBudget::ImageBytes(m_width, m_height);
    const Span span = OnScreen(image.get(), x, y, m_width, m_height);
    const bool painted = m_canvas != nullptr;
    // Without a canvas the earlier screen is just m_only, which can be put back without saving
    // pixels.
    const bool save = disposal == Disposal::Previous && painted && !span.Empty();
    const uint64_t savedBytes = save ? CImportBudget::ImageBytes(span.Width(), span.Height()) : 0;
    // The picture, the canvas and the saved rectangle are counted before any is allocated.
    if (!m_budget.Reserve((painted ? 1 : 2) * screenBytes + savedBytes))
        return false;
    // What a later failure gives back when the canvas stays; the canvas's own bytes remain
    // reserved until DropCanvas.
    const uint64_t passing = screenBytes + savedBytes; // all but the canvas
    const Placed before = m_only;
    if (!painted) {
        m_canvas.reset(CreateDibImage(int(m_width), int(m_height), 32, 0));
        if (!m_canvas) {
            m_budget.Release(passing + screenBytes);
            return false;
        }
        // The remembered image must reach the canvas before the new one is drawn over it.
        if (m_only.image)
            Paint(m_only);
        m_only = {};
    }
    DibPtr saved;
    if (save) {
        saved.reset(CreateDibImage(int(span.Width()), int(span.Height()), 32, 0));
        if (!saved) {
            m_budget.Release(passing);
            return false;
        }
        for (int64_t sy = span.top; sy < span.bottom; ++sy)
            std::memcpy(PixelOf(saved.get(), 0, sy - span.top),
                        PixelOf(m_canvas.get(), span.left, sy), size_t(span.Width()) * 4);
    }
    Paint({image.get(), x, y});
    // Copied before the disposal, which alters the canvas only for the images that follow.
    DibPtr picture(CopyDib(m_canvas.get()));
    if (!picture) {
        m_budget.Release(passing);
        return false;
    }
    if (disposal == Disposal::Background) {
        for (int64_t sy = span.top; sy < span.bottom; ++sy)
            std::memset(PixelOf(m_canvas.get(), span.left, sy), 0, size_t(span.Width()) * 4);
    } else if (disposal == Disposal::Previous) {
        if (!painted) {
            // The screen showed at most one image before: remember it again.
            DropCanvas();
            m_only = before;
        }
        for (int64_t sy = span.top; saved && sy < span.bottom; ++sy)
            std::memcpy(PixelOf(m_canvas.get(), span.left, sy),
                        PixelOf(saved.get(), 0, sy - span.top), size_t(span.Width()) * 4);
        // Zero when nothing was saved. The picture's bytes stay reserved, as it leaves with the
        // caller.
        m_budget.Release(savedBytes);
    }
    // The image passed in is replaced only now; its pixels are already painted and m_only does not
    // point to it.
    image = std::move(picture);
    x = 0;
    y = 0;
    return true;
}

void CGifScreen::Paint(const Placed& placed) {
    const Span span = OnScreen(placed.image, placed.x, placed.y, m_width, m_height);
    for (int64_t sy = span.top; sy < span.bottom; ++sy) {
        BYTE* to = PixelOf(m_canvas.get(), span.left, sy);
        // Clipping on the left or top skips source pixels: at x = -10 reading starts at column 10.
        const BYTE* from = PixelOf(placed.image, span.left - placed.x, sy - placed.y);
        for (int64_t sx = span.left; sx < span.right; ++sx, to += 4, from += 4)
            if (from[3] != 0)
                std::memcpy(to, from, 4);
    }
}

void CGifScreen::DropCanvas() {
    if (!m_canvas)
        return;
    m_canvas.reset();
    m_budget.Release(CImportBudget::ImageBytes(m_width, m_height));
}
