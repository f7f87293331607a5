// The texture and bevel passes that end every render, on the image-transform library's pixel
// processes.

#include "dib/DibHelpers.h"
#include "model/element/ElementBase.h"
#include "qel/transform/QelGaussianBlur.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/QelPixelBumpMap.h"
#include "qel/transform/QelPixelFillPattern.h"

namespace {

// Full opacity, the texture multiplied into the colours so the object keeps its hues.
constexpr int kTextureOpacity = 255;
constexpr int kTextureMode = CQelPixelFillPattern::kMultiply;
// Relief height, in bevel widths.
constexpr int kBevelDepth = 1;

} // namespace

void CElementBase::ApplyTextureAndBevel(BITMAPINFOHEADER* rendered) const {
    if (m_pTexture && m_pTexture->GetImage())
        ApplyTexture(rendered);
    if (m_nBevelOn)
        ApplyBevel(rendered);
}

BOOL CElementBase::ApplyTexture(BITMAPINFOHEADER* rendered) const {
    if (!m_pTexture)
        return FALSE;
    CQelObjImage image, texture;
    if (!image.Attach(rendered) || !texture.Attach(m_pTexture->GetImage()))
        return FALSE;
    CQelPixelFillPattern fill(&texture, kTextureOpacity, kTextureMode);
    return image.SinglePixelProcessProc(&fill, nullptr);
}

BOOL CElementBase::ApplyBevel(BITMAPINFOHEADER* rendered) const {
    if (!rendered)
        return FALSE;
    DibPtr mask(CreateBevelMask(rendered));
    if (!mask)
        return FALSE;
    CQelObjImage height, image;
    if (!height.Attach(mask.get()) || !image.Attach(rendered))
        return FALSE;
    CQelGaussianBlurGrayImg blur(m_nBevelWidth);
    height.SinglePixelProcessProc(&blur, nullptr);
    CQelPixelBumpMap bump(&height, m_nBevelAzimuth, m_nBevelElevation, m_nBevelWidth, kBevelDepth);
    image.SinglePixelProcessProc(&bump, nullptr);
    return TRUE;
}
