// The banner frame the effect benchmarks work on: a 728 x 90 picture under 9 objects of varied
// size across the canvas, overlapping, with soft alpha edges.
#pragma once

#include "dib/DibHelpers.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

namespace effectbench {

constexpr int kWidth = 728, kHeight = 90, kObjects = 10;

// A w x h picture of ramps and noise (classic LCG), with a soft alpha edge when asked.
inline BITMAPINFOHEADER* Picture(int w, int h, uint32_t seed, bool soft) {
    BITMAPINFOHEADER* dib = CreateDibImage(w, h, 32, 0);
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 214013u + 2531011u;
            BYTE* p = row + size_t(x) * 4;
            p[0] = BYTE(x * 255 / w);
            p[1] = BYTE(y * 255 / h);
            p[2] = BYTE(seed >> 16);
            p[3] = !soft || (x >= 2 && y >= 2 && x < w - 2 && y < h - 2) ? 255 : 128;
        }
    }
    return dib;
}

// Puts the banner's objects on the frame.
inline void FillBannerFrame(CAnimFrame& frame) {
    for (int k = 0; k < kObjects; ++k) {
        const int w = k == 0 ? kWidth : 60 + 17 * k, h = k == 0 ? kHeight : 30 + 5 * k;
        const int x = k == 0 ? 0 : (k * 71) % (kWidth - w);
        const int y = k == 0 ? 0 : (k * 13) % (kHeight - h + 1);
        auto* item = new CObjItem;
        item->SetObject(NewImageDrawable(DibPtr(Picture(w, h, 1000u + k, k > 0)), POINT{x, y}));
        item->m_nX = x;
        item->m_nY = y;
        frame.m_ObjList.AddTail(item);
    }
}

} // namespace effectbench
