/*
 * Holds an object's rendered image, the content it was rendered from and the shadow or glow that
 * goes with it. SetContent and SetBitmap keep these in step: they settle whether the drawable or
 * its content owns the pixel block and have the tallies recount the drawable. Copies duplicate the
 * content and then either render it or copy finished pixels. The shadow is rebuilt with a new
 * image, while its offset can be updated alone.
 */
#include "model/object/DibObject.h"

#include "dib/DibHelpers.h"
#include "model/element/ElementBase.h"
#include "model/object/ContentKinds.h"
#include "model/object/DefaultNames.h"
#include "model/outline/PathGear.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

CDibObject::CDibObject(const CDibObject& other) : CDibObject(other, SSettingsOnly{}) {
    // The size and bit count follow from the image the copy receives.
    if (CElementBase* copy = CopyContentElement(other.m_pContent, other.m_nKind)) {
        // The content goes in first, so SetBitmap can ask it at once whether the rendered block is
        // its own.
        SetContent(copy);
        SetBitmap(copy->Render(), TRUE);
    } else {
        SetBitmap(CopyDib(other.m_pImage), TRUE);
    }
}

// Copies the settings but no image, content or shadow; the caller fills those in.
CDibObject::CDibObject(const CDibObject& other, SSettingsOnly)
    : CRefObject(other), m_nStoredValue(other.m_nStoredValue), m_nShadowStyle(other.m_nShadowStyle),
      m_nDistance(other.m_nDistance), m_nAngle(other.m_nAngle), m_nDropSize(other.m_nDropSize),
      m_nDropSpread(other.m_nDropSpread), m_nGlowSize(other.m_nGlowSize),
      m_nGlowSpread(other.m_nGlowSpread), m_nGlowRange(other.m_nGlowRange),
      m_byShadowTransparency(other.m_byShadowTransparency), m_crDropColor(other.m_crDropColor),
      m_crGlowColor(other.m_crGlowColor), m_nKeepRatio(other.m_nKeepRatio), m_nKind(other.m_nKind) {
}

CDibObject* CDibObject::CopyRendered(const CDibObject& other) {
    // Spares a new render where the other's pixels can be duplicated. Content that cannot be
    // copied goes through the full copy constructor, which falls back to the bitmap.
    std::unique_ptr<CDibObject> copy(new CDibObject(other, SSettingsOnly{}));
    CElementBase* content = CopyContentElement(other.m_pContent, other.m_nKind);
    if (!content)
        return new CDibObject(other);
    copy->SetContent(content);
    if (!copy->TakeRenderOf(other))
        copy->SetBitmap(content->Render(), TRUE);
    return copy.release();
}

CDibObject::~CDibObject() {
    // A shared image is not freed here, because it belongs to the content element.
    DropImage(nullptr);
    SafeRelease(m_pContent);
}

void CDibObject::GetSize(double* width, double* height) const {
    *width = m_nWidth;
    *height = m_nHeight;
    if (m_pContent)
        m_pContent->GetDisplaySize(width, height);
}

void CDibObject::SetContent(CElementBase* element) {
    if (element == m_pContent)
        return;
    // True when the new element owns the very block now shown. If only the old element owned it,
    // the block must be copied before ReplaceRef lets that element go, perhaps destroying it and
    // its pixels.
    const bool shared = m_pImage && element && element->OwnsImage(m_pImage);
    if (m_bImageShared && !shared) {
        // The image is about to stay with the element it came from: keep a copy of our own
        // (the same pixels, so the shadow stands). Without memory the drawable shows nothing.
        m_pImage = CopyDib(m_pImage);
        m_pBits = m_pImage ? GetDibImageBits(m_pImage) : nullptr;
        if (!m_pImage)
            m_nWidth = m_nHeight = m_nBitCount = 0;
    }
    ReplaceRef(m_pContent, element);
    m_bImageShared = shared;
    // The count is estimated from the content's outline, so it can change even though the image
    // has not.
    CRenderTally::Recount(*this);
}

void CDibObject::DropImage(BITMAPINFOHEADER* keep) {
    // The image being set may be the one already held; keep stops it from being freed just before
    // it is used again. The size fields are left for the caller to set.
    if (m_pImage && m_pImage != keep && !m_bImageShared)
        FreeDib(m_pImage);
    m_pImage = nullptr;
    m_pBits = nullptr;
    m_bImageShared = false;
}

void CDibObject::SetBitmap(BITMAPINFOHEADER* image, BOOL freeOld) {
    if (freeOld)
        DropImage(image);
    else {
        // The old block is only forgotten, not freed: without freeOld it stays with whoever else
        // holds it.
        m_pImage = nullptr;
        m_pBits = nullptr;
        m_bImageShared = false;
    }
    if (!image) {
        m_nWidth = m_nHeight = m_nBitCount = 0;
        CRenderTally::Recount(*this);
        return;
    }
    m_pImage = image;
    m_bImageShared = m_pContent && m_pContent->OwnsImage(image);
    m_nWidth = image->biWidth;
    // A top-down bitmap stores a negative height, but the drawable's size is kept positive.
    m_nHeight = std::abs(image->biHeight);
    m_nBitCount = image->biBitCount;
    m_pBits = GetDibImageBits(image);
    // Comes after the image, its bits and its size are set, so that the shadow is built for the
    // new image.
    UpdateShadow();
    CRenderTally::Recount(*this);
}

void CDibObject::FreeShadowBitmap() {
    m_pShadow.reset();
}

void CDibObject::UpdateShadow() {
    FreeShadowBitmap();
    if (m_nShadowStyle == kDropShadow)
        m_pShadow = BuildDropShadow();
    else if (m_nShadowStyle == kOuterGlow)
        m_pShadow = BuildOuterGlow();
    else
        return;
    UpdateShadowOffset();
}

void CDibObject::UpdateShadowOffset() {
    if (!m_pShadow)
        return;
    if (m_nShadowStyle == kDropShadow) {
        // With angle 0, distance 5 and drop size 3, dx is 5 and dy is 0, which gives the offset
        // (-8, -3); at 90 degrees it is (-3, 2).
        const double a = m_nAngle * 3.141592653589793 / 180.0;
        const double d = m_nDistance;
        const int64_t s = m_nDropSize;
        const int64_t dx = static_cast<int64_t>(std::trunc(d * std::cos(a) + 0.5));
        const int64_t dy = static_cast<int64_t>(std::trunc(d * std::sin(a) + 0.5));
        m_nShadowOffsetX = static_cast<int32_t>(-(dx + s));
        m_nShadowOffsetY = static_cast<int32_t>(dy - s);
    } else if (m_nShadowStyle == kOuterGlow) {
        m_nShadowOffsetX = -m_nGlowSize;
        m_nShadowOffsetY = -m_nGlowSize;
    }
}

void CDibObject::CopyEffectSettings(const CDibObject& other) {
    // Only the settings change here. The shadow stays as it was until UpdateShadow runs.
    m_nShadowStyle = other.m_nShadowStyle;
    m_byShadowTransparency = other.m_byShadowTransparency;
    m_nDistance = other.m_nDistance;
    m_nAngle = other.m_nAngle;
    m_nDropSize = other.m_nDropSize;
    m_nDropSpread = other.m_nDropSpread;
    m_nGlowSize = other.m_nGlowSize;
    m_nGlowSpread = other.m_nGlowSpread;
    m_nGlowRange = other.m_nGlowRange;
    m_crDropColor = other.m_crDropColor;
    m_crGlowColor = other.m_crGlowColor;
}

bool CDibObject::HasEffectSettingsOf(const CDibObject& other) const {
    // Compares the same fields that CopyEffectSettings copies. A new setting belongs in both, or
    // TakeRenderOf could reuse a shadow made with other settings.
    return m_nShadowStyle == other.m_nShadowStyle &&
           m_byShadowTransparency == other.m_byShadowTransparency &&
           m_nDistance == other.m_nDistance && m_nAngle == other.m_nAngle &&
           m_nDropSize == other.m_nDropSize && m_nDropSpread == other.m_nDropSpread &&
           m_nGlowSize == other.m_nGlowSize && m_nGlowSpread == other.m_nGlowSpread &&
           m_nGlowRange == other.m_nGlowRange && m_crDropColor == other.m_crDropColor &&
           m_crGlowColor == other.m_crGlowColor;
}

// Returns false with the drawable unchanged, and the caller must then render. The two contents are
// not compared, so the caller must know that they would render alike.
bool CDibObject::TakeRenderOf(const CDibObject& other) {
    // An image element may hand out its own block as its render: only shapes are duplicated.
    if (m_nKind != kShape || other.m_nKind != kShape || !m_pContent || !other.m_pImage ||
        other.m_bImageShared)
        return false;
    DibPtr image(CopyDib(other.m_pImage));
    if (!image)
        return false;
    // The other's shadow does not fit or does not exist, so SetBitmap builds one from this
    // drawable's own settings.
    if (!HasEffectSettingsOf(other) || !other.m_pShadow) {
        SetBitmap(image.release(), TRUE);
        return true;
    }
    // Both copies are made before anything is dropped, so running out of memory leaves the
    // drawable whole.
    DibPtr shadow(CopyDib(other.m_pShadow.get()));
    if (!shadow)
        return false;
    DropImage(nullptr);
    // Set by hand because SetBitmap would build the shadow anew instead of taking the copy.
    m_pImage = image.release();
    m_pBits = GetDibImageBits(m_pImage);
    m_nWidth = m_pImage->biWidth;
    m_nHeight = std::abs(m_pImage->biHeight);
    m_nBitCount = m_pImage->biBitCount;
    m_pShadow = std::move(shadow);
    m_nShadowOffsetX = other.m_nShadowOffsetX;
    m_nShadowOffsetY = other.m_nShadowOffsetY;
    CRenderTally::Recount(*this);
    return true;
}

void CDibObject::GetDefaultName() {
    if (m_nKind == kImage) {
        m_strName = NewImageObjectName();
        return;
    }
    const CPathGear* gear = m_pContent ? m_pContent->GetPathGear() : nullptr;
    // Without an outline the name stays as it is and no counter advances.
    if (!gear)
        return;
    const int type = gear->GetType();
    // The preset shapes fill the types below ShapeKindCount; a type that matches none of the tests
    // is named a symbol.
    if (type < PathGearType::ShapeKindCount)
        m_strName = NewShapeObjectName();
    else if (type == PathGearType::Line)
        m_strName = NewLineObjectName();
    else if (type == PathGearType::Curve3 || type == PathGearType::Curve4)
        m_strName = NewCurveObjectName();
    else if (type == PathGearType::Polygon)
        m_strName = NewPolygonObjectName();
    else if (type == PathGearType::Text)
        m_strName = NewTextObjectName();
    else
        m_strName = NewSymbolObjectName();
}

int CDibObject::CombineTransparency(int shadowTransparency, int itemTransparency) {
    // Values from a damaged file are held to the range the blends work in.
    shadowTransparency = std::clamp(shadowTransparency, 0, 255);
    itemTransparency = std::clamp(itemTransparency, 0, 255);
    // Multiplies the two opacities: 128 and 128 leave 127 * 127 / 255 = 63, a transparency of 192.
    // If either is 255 the result is 255, and 0 leaves the other unchanged.
    return 255 - (255 - shadowTransparency) * (255 - itemTransparency) / 255;
}
