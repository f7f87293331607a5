/*
 * Turns a progress step into a cropped step item. RenderStep asks the derived class for a whole
 * frame through RenderImage, trims the clear margins and builds the item with the trimmed offset.
 * For shape wipes, RenderImage fills a clear frame through the path from BuildWipePath, which the
 * grid wipes compose cell by cell.
 */
#include "animation/effects/ImageStepTransition.h"

#include "animation/effects/StepItemBuild.h"
#include "dib/Compositing.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <new>

using QelVecLib::CQelPathStorage;

CObjItem* CImageStepTransition::RenderStep(const CObjItem* source, int i, int n) {
    BITMAPINFOHEADER* sourceImage = GetStepSourceImage(source);
    if (!sourceImage)
        return nullptr;
    try {
        // RenderImage returns an image the caller owns; DibPtr frees it on each early return.
        DibPtr image(RenderImage(sourceImage, StepProgress(i, n)));
        if (!image)
            return nullptr;
        int left = 0, top = 0, right = 0, bottom = 0;
        GetOpaqueBounds(image.get(), left, top, right, bottom);
        // A left margin as wide as the image means no visible pixel is left, so there is nothing
        // to crop or show.
        if (left >= image->biWidth)
            return nullptr;
        if (left > 0 || top > 0 || right > 0 || bottom > 0) {
            image.reset(CropDibMargins(image.get(), left, top, right, bottom));
            if (!image)
                return nullptr;
        }
        return NewStepItem(source, image.release(), POINT{left, top}, i, n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BITMAPINFOHEADER* CShapeWipeTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    DibPtr image(CreateSolidDib(source->biWidth, source->biHeight, 0xFFFFFF, 0));
    if (!image)
        return nullptr;
    CQelPathStorage path;
    BuildWipePath(path, source, t);
    QelVecLib::BuildClipDIB(image.get(), source, path);
    return image.release();
}

void CGridWipeTransition::BuildWipePath(CQelPathStorage& path, BITMAPINFOHEADER* source,
                                        const double& t) {
    // A size of 0 or less would keep the loops below from advancing.
    if (m_nCellSize < 1)
        return;
    // A cell larger than any image is one cell; the bound keeps the cell's edges in a LONG.
    const int64_t size = std::min(m_nCellSize, 1 << 30);
    // The last row and column may run past the image: at width 100 and size 12 the ninth cell
    // spans 96 to 108.
    for (int64_t top = 0; top < source->biHeight; top += size) {
        for (int64_t left = 0; left < source->biWidth; left += size) {
            const RECT cell{LONG(left), LONG(top), LONG(left + size), LONG(top + size)};
            BuildCellPath(path, &cell, t);
        }
    }
}
