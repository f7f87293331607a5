// Processes on the alpha bytes of a 32-bit image, used to shape drop shadows and glows; the
// colours stay. Each returns FALSE for an image of another depth.
#pragma once

#include "qel/transform/QelSinglePixelProcessBase.h"

// Makes a blurred silhouette hard again: alpha at or above the threshold becomes 255, below it
// 0. After an alpha blur of radius k, threshold 1 grows the silhouette by k pixels.
class CQelPixelFindEdge : public CQelSinglePixelProcessBase {
public:
    explicit CQelPixelFindEdge(int threshold) : m_nThreshold(threshold) {}
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    int m_nThreshold;
};

// Strengthens a glow: alpha is scaled by 100 / range and capped at 255, so range 100 leaves it
// and smaller ranges make the glow denser and its fall-off shorter. Ranges below 1 count as 1.
class CQelPixelAdjustRange : public CQelSinglePixelProcessBase {
public:
    explicit CQelPixelAdjustRange(int range) : m_nRange(range) {}
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    int m_nRange;
};

// Cuts a silhouette out of the image: alpha is multiplied by the share the silhouette's alpha
// leaves uncovered (255 - its alpha). The silhouette is a 32-bit image placed at the image's
// top-left corner (the caller's); pixels it does not reach stay.
class CQelPixelKnockout : public CQelSinglePixelProcessBase {
public:
    explicit CQelPixelKnockout(const CQelObjImage* silhouette) : m_pSilhouette(silhouette) {}
    // FALSE as well when the silhouette is not a 32-bit image.
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    const CQelObjImage* m_pSilhouette;
};
