/*
 * Both items start from a clear white DIB of the source's size and copy source pixels into it, so
 * whatever a step leaves uncovered stays as NewClearWhiteDib made it. The stripe item copies runs
 * of pixels itself, while the tie item describes the shown area as wedge paths and leaves the
 * drawing to BuildClipDIB. A DibPtr holds the image until release hands it to the caller, and null
 * means that no image could be made.
 */
#include "animation/effects/StripeItems.h"

#include "animation/effects/LibraryStep.h"
#include "animation/effects/ShapeWipeItems.h"
#include "dib/DibHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using QelVecLib::CQelPathStorage;

namespace {

// floor(side x t + 0.5) held to 0 .. side.
int ShownShare(int side, double t) {
    // The bounds are tested on the double, before the cast, so a progress outside 0 .. 1 cannot
    // give a count beyond the side. Side 5 at t 0.5 gives floor(3.0) = 3.
    const double k = std::floor(side * t + 0.5);
    return k <= 0 ? 0 : k >= side ? side : static_cast<int>(k);
}

void CopyPixels(BITMAPINFOHEADER* dst, int dx, int dy, const BITMAPINFOHEADER* src, int sx, int sy,
                int count) {
    // Positions and count are pixels of 4 bytes, so both DIBs must be 32-bit. Nothing is checked
    // here: the caller keeps both runs inside their rows.
    std::memcpy(GetDibRow(dst, dy) + size_t(dx) * 4, GetDibRow(src, sy) + size_t(sx) * 4,
                size_t(count) * 4);
}

} // namespace

CStripeTransition::CStripeTransition() : CImageStepTransition("Stripe", 0x80D7, 166) {}

BITMAPINFOHEADER* CStripeTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    const int W = source->biWidth, H = source->biHeight;
    DibPtr image = NewClearWhiteDib(W, H);
    if (!image)
        return nullptr;
    if (HasFlags(EffectFlags::kOption1)) {
        const int a = m_nStripeHeight, k = ShownShare(W, t);
        if (a < 1 || k == 0)
            return image.release();
        // The counters are 64-bit because top + a can pass the int range for a very large stripe
        // height.
        for (int64_t top = 0, stripe = 0; top < H; top += a, ++stripe) {
            const int bottom = int(std::min<int64_t>(top + a, H));
            for (int y = int(top); y < bottom; ++y) {
                // With W = 10 and k = 3 an even stripe puts source columns 0 .. 2 at 7 .. 9, and
                // an odd one puts source columns 7 .. 9 at 0 .. 2.
                if (stripe % 2 == 0)
                    CopyPixels(image.get(), W - k, y, source, 0, y, k);
                else
                    CopyPixels(image.get(), 0, y, source, W - k, y, k);
            }
        }
        return image.release();
    }
    const int b = m_nStripeWidth, k = ShownShare(H, t);
    if (b < 1 || k == 0)
        return image.release();
    for (int row = 0; row < k; ++row) {
        for (int64_t left = 0, stripe = 0; left < W; left += b, ++stripe) {
            // The last stripe is cut at the image's edge: W = 5 and b = 2 give widths 2, 2 and 1.
            const int width = int(std::min<int64_t>(left + b, W) - left);
            if (stripe % 2 == 0)
                CopyPixels(image.get(), int(left), H - k + row, source, int(left), row, width);
            else
                CopyPixels(image.get(), int(left), row, source, int(left), H - k + row, width);
        }
    }
    return image.release();
}

CTieTransition::CTieTransition() : CImageStepTransition("Tie", 0x80D7, 162) {}

BITMAPINFOHEADER* CTieTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    DibPtr image = NewClearWhiteDib(source->biWidth, source->biHeight);
    if (!image)
        return nullptr;
    const bool sideways = HasFlags(EffectFlags::kOption1);
    // Both passes draw into the same image, each with a fresh path, so the second wedge adds to
    // the first.
    for (int mode : {sideways ? 0 : 1, sideways ? 2 : 3}) {
        CQelPathStorage wedge;
        AddRevealWedge(wedge, mode, 0, 0, source->biWidth, source->biHeight, t);
        QelVecLib::BuildClipDIB(image.get(), source, wedge);
    }
    return image.release();
}
