// The base of every pixel process of the library: a process is set up with its parameters and
// then run once over a wrapped image.
#pragma once

#include "qel/transform/QelObjImage.h"
#include "qel/transform/QelObjProgress.h"

class CQelSinglePixelProcessBase {
public:
    virtual ~CQelSinglePixelProcessBase() = default;

    // Runs the process over every pixel of the image. FALSE when the image is null or of a depth
    // the process does not work on; the image is then unchanged. Progress may be null.
    virtual BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) = 0;
};

// True when the wrapper holds an image of that many bits per pixel.
inline bool QelIsImageOf(const CQelObjImage* image, int bitCount) {
    return image && image->GetDib() && image->GetBitCount() == bitCount;
}

// Calls fn(row, y) for every row y from the top, telling the progress object the rows done.
template <class Fn> void QelForEachRow(CQelObjImage& image, CQelObjProgress* progress, Fn&& fn) {
    const int height = image.GetHeight();
    if (progress) {
        progress->Begin();
        progress->SetRange(0, height);
    }
    for (int y = 0; y < height; ++y) {
        fn(image.GetRow(y), y);
        if (progress)
            progress->SetPos(y + 1);
    }
    if (progress)
        progress->End();
}
