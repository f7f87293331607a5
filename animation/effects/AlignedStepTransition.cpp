/*
 * Turns a rendered image into a step item that is aligned with its source and trimmed to its
 * visible pixels. Rendering and alignment come from the derived class, while the order of the
 * stages is fixed here. A step that cannot be made or shows nothing ends as null.
 */
#include "animation/effects/AlignedStepTransition.h"

#include "animation/effects/StepItemBuild.h"
#include "dib/Compositing.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"

#include <memory>
#include <new>

void GetItemImageSize(const CObjItem* item, int& width, int& height) {
    const CDibObject* drawable = item ? item->GetObject() : nullptr;
    width = drawable && drawable->GetBitmap() ? drawable->GetWidth() : 0;
    height = drawable && drawable->GetBitmap() ? drawable->GetHeight() : 0;
}

CObjItem* CAlignedStepTransition::RenderStep(const CObjItem* source, int i, int n) {
    BITMAPINFOHEADER* sourceImage = GetStepSourceImage(source);
    if (!sourceImage)
        return nullptr;
    try {
        BITMAPINFOHEADER* image = RenderImage(sourceImage, StepProgress(i, n));
        if (!image)
            return nullptr;
        std::unique_ptr<CObjItem> step(NewStepItem(source, image, POINT{0, 0}, i, n));
        if (!step)
            return nullptr;
        // Alignment must precede cropping: AlignStepItem measures the full image, and trimmed
        // margins would change the size difference it works from.
        AlignStepItem(source, step.get());
        const BITMAPINFOHEADER* shown = step->GetObject()->GetBitmap();
        int left = 0, top = 0, right = 0, bottom = 0;
        GetOpaqueBounds(shown, left, top, right, bottom);
        // A left margin as wide as the image means that no column has a visible pixel.
        if (left >= shown->biWidth)
            return nullptr;
        // Only the left and top margins move the item, since cutting right or bottom leaves its
        // origin alone. An item at (50, 20) with margins of 12 left and 5 top goes to (62, 25), so
        // its pixels stay put.
        if (left > 0 || top > 0 || right > 0 || bottom > 0) {
            DibPtr cropped(CropDibMargins(shown, left, top, right, bottom));
            if (!cropped)
                return nullptr;
            step->m_nX = AddClamped(step->m_nX, left);
            step->m_nY = AddClamped(step->m_nY, top);
            ReplaceDrawableImage(*step, std::move(cropped));
        } else {
            // The image element stays where the item was aligned to.
            MoveImageElementToItem(*step);
        }
        return step.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
