// The logical screen of an animated GIF, played as web browsers play it, so that an imported
// frame shows the whole picture of its moment even when the file stores only what changed.
//
// Each image is drawn over what the screen shows (its transparent pixels let that show
// through), then disposed of as its graphic-control byte says: methods 0 and 1 (and the
// undefined 5 to 7) keep it, 2 clears its rectangle to transparent, 3 (and 4, which some
// writers use for it) brings back what the rectangle showed before. The screen is only
// painted when a frame needs it: while it shows at most one image, that image is remembered,
// not copied.
#pragma once

#include "dib/DibHelpers.h"

#include <cstdint>

class CImportBudget;

class CGifScreen {
public:
    // A screen of the size, empty (transparent); its memory is counted against the budget,
    // which must outlive it.
    CGifScreen(int64_t width, int64_t height, CImportBudget& budget);
    ~CGifScreen();
    CGifScreen(const CGifScreen&) = delete;
    CGifScreen& operator=(const CGifScreen&) = delete;

    // Shows the next image (32 bits, alpha 0 transparent, GIF pixels being either fully opaque
    // or transparent) at (x, y), then disposes of it. When the image alone shows all there is
    // to see, image and position are left as they are and the screen may remember the image:
    // the caller keeps it alive, unchanged, while the screen is used. Otherwise image becomes
    // a new picture of the whole screen at (0, 0). False, with image and position left as they
    // are, when the picture cannot be made within the budget or the image library's size
    // limits.
    bool Show(DibPtr& image, LONG& x, LONG& y, BYTE control);

private:
    enum class Disposal { Keep, Background, Previous };
    struct Placed {
        const BITMAPINFOHEADER* image = nullptr;
        LONG x = 0, y = 0;
    };

    static Disposal DisposalOf(BYTE control);
    bool IsHiddenBy(const Placed& top) const;
    bool ShowOnCanvas(DibPtr& image, LONG& x, LONG& y, Disposal disposal);
    void Paint(const Placed& placed);
    void DropCanvas();

    int64_t m_width;
    int64_t m_height;
    CImportBudget& m_budget;
    // What the screen shows: the painted canvas when there is one, else the one image
    // remembered, else nothing.
    DibPtr m_canvas;
    Placed m_only;
};
