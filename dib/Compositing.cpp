/*
 * Fills, creates, inspects and crops 32-bit images whose pixels are stored as blue, green, red,
 * alpha. The public functions that take an image check it with IsDib32 before touching a pixel,
 * while the private alpha helpers rely on their callers for that and for coordinates in range.
 * GetOpaqueBounds yields margins in the form CropDibMargins accepts, so the two can be chained.
 */
#include "dib/Compositing.h"

#include "dib/DibHelpers.h"
#include "dib/DibOverlap.h"
#include "platform/Cpu.h"

#include <algorithm>
#include <cstring>
#include <vector>

using dibblend::IsDib32;

// Set during static initialization; until that runs it holds zero, so initializers in other files
// may read FALSE.
BOOL g_bMmxAvailable = CpuHasMmx() ? TRUE : FALSE;

namespace {

BYTE Alpha(const BITMAPINFOHEADER* dib, int x, int y) {
    return GetDibRow(dib, y)[size_t(x) * 4 + 3];
}

// Tests columns x0 up to but not including x1; an empty range counts as transparent.
bool RowTransparent(const BITMAPINFOHEADER* dib, int y, int x0, int x1) {
    const BYTE* row = GetDibRow(dib, y);
    for (int x = x0; x < x1; ++x)
        if (row[size_t(x) * 4 + 3])
            return false;
    return true;
}

bool ColumnTransparent(const BITMAPINFOHEADER* dib, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        if (Alpha(dib, x, y))
            return false;
    return true;
}

} // namespace

// Bits run from the most significant down: i = 10 is byte 1 shifted right by 5.
bool GetMaskBit(const BYTE* row, int i) {
    return (row[i / 8] >> (7 - i % 8)) & 1;
}

// Cells are 8 pixels square and the offsets shift the pattern; with offsetX = 4 the first change
// of colour comes at x = 4. Alpha bytes are left as they were.
void FillDibCheckerboard(BITMAPINFOHEADER* dib, BYTE r1, BYTE g1, BYTE b1, BYTE r2, BYTE g2,
                         BYTE b2, int offsetX, int offsetY) {
    if (!IsDib32(dib))
        return;
    const int w = dib->biWidth;
    const BYTE first[3] = {b1, g1, r1}, second[3] = {b2, g2, r2};
    // The colour bytes of a row whose cell row is even and of one whose cell row is odd; every
    // row copies one of them. "& 1" gives the parity of negative cell numbers as well.
    std::vector<BYTE> rows[2];
    for (int parity = 0; parity < 2; ++parity) {
        rows[parity].resize(size_t(w) * 3);
        for (int x = 0; x < w; ++x) {
            // Widened to 64 bits so that a large offset cannot overflow the sum.
            const int64_t cell = (int64_t(x) + offsetX) / 8;
            std::memcpy(&rows[parity][size_t(x) * 3], ((cell + parity) & 1) ? second : first, 3);
        }
    }
    for (int y = 0; y < dib->biHeight; ++y) {
        const std::vector<BYTE>& pattern = rows[((int64_t(y) + offsetY) / 8) & 1];
        BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < w; ++x)
            std::memcpy(row + size_t(x) * 4, &pattern[size_t(x) * 3], 3);
    }
}

void FillDibTransparencyCheckerboard(BITMAPINFOHEADER* dib, int offsetX, int offsetY) {
    FillDibCheckerboard(dib, GetRValue(kCheckerLight), GetGValue(kCheckerLight),
                        GetBValue(kCheckerLight), GetRValue(kCheckerDark), GetGValue(kCheckerDark),
                        GetBValue(kCheckerDark), offsetX, offsetY);
}

// Right and bottom are exclusive, and the rectangle may reach outside the image because both spans
// are clipped first. Colour bytes stay unchanged.
void SetDibAlphaRect(BITMAPINFOHEADER* dib, const RECT& rect, BYTE alpha) {
    if (!IsDib32(dib))
        return;
    int64_t x0 = rect.left, x1 = rect.right, y0 = rect.top, y1 = rect.bottom;
    if (!dibblend::ClipSpan(x0, x1, 0, dib->biWidth) ||
        !dibblend::ClipSpan(y0, y1, 0, dib->biHeight))
        return;
    for (int64_t y = y0; y < y1; ++y) {
        BYTE* row = GetDibRow(dib, static_cast<int>(y));
        for (int64_t x = x0; x < x1; ++x)
            row[x * 4 + 3] = alpha;
    }
}

bool HitTestDibPixel(const BITMAPINFOHEADER* dib, POINT pt) {
    // A point outside the image is a miss, and these tests must come before Alpha, which does no
    // range check.
    if (!IsDib32(dib) || pt.x < 0 || pt.y < 0 || pt.x >= dib->biWidth || pt.y >= dib->biHeight)
        return false;
    return Alpha(dib, pt.x, pt.y) != 0;
}

BITMAPINFOHEADER* CreateTransparentDib(int width, int height) {
    return CreateDibImage(width, height, 32, 0);
}

BITMAPINFOHEADER* CreateSolidDib(int width, int height, COLORREF color, BYTE alpha) {
    BITMAPINFOHEADER* dib = CreateDibImage(width, height, 32, 0);
    if (!dib)
        return nullptr;
    // Listed in memory order, so each pixel can be copied as four bytes.
    const BYTE pixel[4] = {GetBValue(color), GetGValue(color), GetRValue(color), alpha};
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < width; ++x)
            std::memcpy(row + size_t(x) * 4, pixel, 4);
    }
    return dib;
}

// False also covers an image that IsDib32 rejects, so it does not prove that a pixel with lower
// alpha was found.
bool IsDibOpaque(const BITMAPINFOHEADER* dib) {
    if (!IsDib32(dib))
        return false;
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < dib->biWidth; ++x)
            if (row[size_t(x) * 4 + 3] != 255)
                return false;
    }
    return true;
}

// The results are widths of transparent margins, not coordinates: in an image 10 wide with alpha
// only in columns 2 to 6, left is 2 and right is 3. A rejected image gives four zeros.
void GetOpaqueBounds(const BITMAPINFOHEADER* dib, int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = 0;
    if (!IsDib32(dib))
        return;
    const int w = dib->biWidth, h = dib->biHeight;
    while (top < h && RowTransparent(dib, top, 0, w))
        ++top;
    // With no alpha anywhere, the margins are the full width and height on both sides, which
    // CropDibMargins answers with null.
    if (top == h) {
        left = right = w;
        top = bottom = h;
        return;
    }
    // Top is already known, so the column scans skip those rows; the last scan in turn looks only
    // between the left and right margins found.
    while (left < w && ColumnTransparent(dib, left, top, h))
        ++left;
    while (right < w - left && ColumnTransparent(dib, w - 1 - right, top, h))
        ++right;
    while (bottom < h - top && RowTransparent(dib, h - 1 - bottom, left, w - right))
        ++bottom;
}

BITMAPINFOHEADER* CropDibMargins(const BITMAPINFOHEADER* dib, int left, int top, int right,
                                 int bottom) {
    // Margins that are negative or leave no pixel would read outside the image.
    if (!IsDib32(dib) || left < 0 || top < 0 || right < 0 || bottom < 0)
        return nullptr;
    // Computed in 64 bits because two large margins could overflow an int; 100 columns with
    // margins 10 and 20 leave 70.
    const int64_t w = int64_t(dib->biWidth) - left - right;
    const int64_t h = int64_t(dib->biHeight) - top - bottom;
    if (w <= 0 || h <= 0)
        return nullptr;
    BITMAPINFOHEADER* out = CreateDibImage(static_cast<int>(w), static_cast<int>(h), 32, 0);
    if (!out)
        return nullptr;
    for (int y = 0; y < h; ++y)
        std::memcpy(GetDibRow(out, y), GetDibRow(dib, top + y) + size_t(left) * 4, size_t(w) * 4);
    // The result is a separate image that the caller must release; the source is unchanged.
    return out;
}
