// The image-step families: the item renders the step image for the progress, and the step item
// shows it cropped to its visible pixels at the place they had in the frame. The shape wipes
// copy the source inside an outline of the progress; the grid wipes tile the image with square
// cells and build one outline per cell.
#pragma once

#include "animation/effects/TransitionEffect.h"
#include "qel/vector/QelVectorRender.h"

class CImageStepTransition : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    // The image of RenderImage at the step's progress, cropped to its pixels with alpha; null
    // when it has none.
    CObjItem* RenderStep(const CObjItem* source, int i, int n) override;
};

class CShapeWipeTransition : public CImageStepTransition {
public:
    using CImageStepTransition::CImageStepTransition;

    // A clear white image of the source's size holding the source inside BuildWipePath's
    // outline.
    BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t) override;
    // Appends the outline of the revealed area at t, in source pixels (origin top-left, y down).
    virtual void BuildWipePath(QelVecLib::CQelPathStorage& path, BITMAPINFOHEADER* source,
                               const double& t) = 0;
};

class CGridWipeTransition : public CShapeWipeTransition {
public:
    CGridWipeTransition(const char* name, DWORD flags, int dialogId, int cellSize)
        : CShapeWipeTransition(name, flags, dialogId), m_nCellSize(cellSize) {}

    // Square cells of the cell size from (0, 0), rows while a cell's top lies above the bottom
    // and cells while its left lies left of the right edge; nothing for a size below 1.
    void BuildWipePath(QelVecLib::CQelPathStorage& path, BITMAPINFOHEADER* source,
                       const double& t) override;
    // Appends the outline of one cell at t.
    virtual void BuildCellPath(QelVecLib::CQelPathStorage& path, const RECT* cell,
                               const double& t) = 0;

    int m_nCellSize; // pixels
};
