// The emboss pixel process the "Emboss" item prepares its destination with: every pixel becomes
// a grey relief of the brightness slope from its upper-left to its lower-right neighbour,
// around mid grey, weaker for a larger depth. Alpha stays.
#pragma once

#include "qel/transform/QelSinglePixelProcessBase.h"

class CQelPixelEmboss : public CQelSinglePixelProcessBase {
public:
    // depth: the softness of the relief; below 1 counts as 1.
    explicit CQelPixelEmboss(int depth) : m_nDepth(depth) {}

    // FALSE for an image that is not 32 bits.
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    int m_nDepth;
};
