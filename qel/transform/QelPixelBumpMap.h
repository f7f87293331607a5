// Lights a 32-bit image as a relief. The height of each pixel comes from an 8-bit height map
// (the pixel byte is the height, 0 low .. 255 high) that is larger than the image by the same
// margin on every side, the image centred on it. Slopes facing the light are lightened towards
// white, slopes facing away darkened towards black; flat areas and the alpha bytes stay.
#pragma once

#include "qel/transform/QelSinglePixelProcessBase.h"

class CQelPixelBumpMap : public CQelSinglePixelProcessBase {
public:
    // azimuth: the direction the light comes from, degrees counter-clockwise on screen from the
    // x axis; elevation: the light's height above the image plane in degrees (90 straight above);
    // width: the pixels over which the relief rises (the bevel width); depth: the height of the
    // full relief in widths (0 or less: no relief). The map stays the caller's.
    CQelPixelBumpMap(const CQelObjImage* heightMap, int azimuth, int elevation, int width,
                     int depth);

    // FALSE when the image is not 32 bits or the map not 8 bits.
    BOOL ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) override;

private:
    const CQelObjImage* m_pHeightMap;
    int m_nAzimuth;
    int m_nElevation;
    int m_nWidth;
    int m_nDepth;
};
