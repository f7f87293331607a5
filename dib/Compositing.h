// Pixel operations on 32-bit packed DIBs (straight alpha, bytes B, G, R, A): the transparency
// checkerboard, the four blend families that draw an object's bitmap onto a canvas, true alpha
// compositing, conversion of any DIB to 32 bits, and the alpha tests and trimming.
//
// Threshold t (0..255) is the transparency of what is drawn: a source alpha a above t is reduced
// to a - t; a pixel with a <= t is not drawn by the blends and gets alpha 0 in the copies.
// Positions place the destination's and the source's top-left pixels in one shared space; only
// the intersection of the two placed rectangles is touched.
#pragma once

#include "platform/WinTypes.h"

// Set at start-up from the processor test; callers pick the "Mmx" blend variants by it.
extern BOOL g_bMmxAvailable;

// Bit i of a 1-bit row, most significant bit first.
bool GetMaskBit(const BYTE* row, int i);

// 8 x 8 checkerboard in the colour bytes; alpha is left as it is. A pixel takes colour 1 when
// (x + offsetX) / 8 + (y + offsetY) / 8 is even (divisions truncating toward zero).
void FillDibCheckerboard(BITMAPINFOHEADER* dib, BYTE r1, BYTE g1, BYTE b1, BYTE r2, BYTE g2,
                         BYTE b2, int offsetX, int offsetY);
// The two cell colours of the checkerboard that shows transparency wherever pictures are shown:
// the banner, the previews and the thumbnails.
inline constexpr COLORREF kCheckerLight = RGB(255, 255, 255);
inline constexpr COLORREF kCheckerDark = RGB(212, 212, 212);
// FillDibCheckerboard in those colours, the light one first.
void FillDibTransparencyCheckerboard(BITMAPINFOHEADER* dib, int offsetX, int offsetY);
// Alpha of every pixel in the rectangle, clipped to the DIB.
void SetDibAlphaRect(BITMAPINFOHEADER* dib, const RECT& rect, BYTE alpha);

// Blend at actual size. The "Mmx" variant weighs all four bytes in 1/32768 steps (even results,
// destination alpha blended too); the plain one weighs colour in 1/256 steps and keeps the
// destination alpha. A reduced alpha of 255 copies the source pixel in both.
void BlendDib(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
              int threshold);
void BlendDibMmx(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                 int threshold);
// Blend enlarged n times; both positions are scaled into the enlarged space (the source's by n).
// A factor below 1 draws nothing.
void BlendDibZoomIn(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                    int factor, int threshold);
void BlendDibZoomInMmx(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                       POINT srcPos, int factor, int threshold);
// Blend reduced n times (every n-th pixel); the destination position is in the reduced space, the
// source position in source pixels. A factor below 1 draws nothing.
void BlendDibZoomOut(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                     int factor, int threshold);
void BlendDibZoomOutMmx(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                        POINT srcPos, int factor, int threshold);
// Blend scaled by scale / 32768 with nearest-pixel sampling onto a destination placed at (0, 0);
// the source position is unscaled. A scale below 1 draws nothing.
void BlendDibScaled(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, POINT srcPos, int scale,
                    int threshold);
void BlendDibScaledMmx(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, POINT srcPos, int scale,
                       int threshold);

// True when the point (from the top-left) lies inside the DIB and its pixel's alpha is not 0.
bool HitTestDibPixel(const BITMAPINFOHEADER* dib, POINT pt);

// New 32-bit DIB with every byte 0; null when the size is out of range or allocation fails.
BITMAPINFOHEADER* CreateTransparentDib(int width, int height);
// New 32-bit DIB with every pixel the colour and the alpha; null as above.
BITMAPINFOHEADER* CreateSolidDib(int width, int height, COLORREF color, BYTE alpha);
// True when every alpha byte is 255 (also without rows).
bool IsDibOpaque(const BITMAPINFOHEADER* dib);
// Widths of the fully transparent margins; left = right = width and top = bottom = height when
// no pixel has alpha.
void GetOpaqueBounds(const BITMAPINFOHEADER* dib, int& left, int& top, int& right, int& bottom);
// New DIB of the inner rectangle left of the margins; null when a margin is negative, when the
// margins leave nothing, or when allocation fails.
BITMAPINFOHEADER* CropDibMargins(const BITMAPINFOHEADER* dib, int left, int top, int right,
                                 int bottom);

// Over the intersection each destination pixel becomes the source's colour and reduced alpha.
void CopyDibAlphaThreshold(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src,
                           POINT srcPos, int threshold);
// The source, its alpha reduced, composited over the destination with true alpha; source pixels
// left with alpha 0 leave the destination pixel as it is.
void CompositeDib(BITMAPINFOHEADER* dst, POINT dstPos, const BITMAPINFOHEADER* src, POINT srcPos,
                  int threshold);
// One channel of the over operator: lower alpha and value a0, c0, upper a1, c1, result alpha A.
int CompositeChannel(int a0, int a1, int c0, int c1, int resultAlpha);
// New DIB covering the union of both placed rectangles, DIB 1 composited over DIB 0 (each alpha
// reduced by its threshold; transparent black outside DIB 0). The origin is the union's top-left.
// False, with out left null, when a DIB is missing or the union cannot be allocated.
bool CombineDibs(const BITMAPINFOHEADER* dib0, POINT pos0, int threshold0,
                 const BITMAPINFOHEADER* dib1, POINT pos1, int threshold1, BITMAPINFOHEADER*& out,
                 POINT& origin);

// New 32-bit DIB of a DIB of 1, 4, 8, 16, 24 or 32 bits (BI_RGB, or BI_BITFIELDS at 16 and 32
// bits); alpha 0 where the optional mask (1 bit, same size) has its bit set, else 255. Null for
// any other format, a mask of another size, or a failed allocation.
BITMAPINFOHEADER* ConvertTo32BitDib(const BITMAPINFOHEADER* dib,
                                    const BITMAPINFOHEADER* mask = nullptr);
// The 16-bit BI_BITFIELDS case: fields taken as packed upwards from bit 0 (blue, green, red),
// each widened to 8 bits without replicating low bits.
BITMAPINFOHEADER* ConvertBitfieldDibTo32Bits(const BITMAPINFOHEADER* dib,
                                             const BITMAPINFOHEADER* mask = nullptr);
