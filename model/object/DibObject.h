// CDibObject: the drawable of one object: the rendered 32-bit image that frames draw, the
// object's name, its drop shadow or outer glow with the rendered shadow image, and the content
// element that renders the image again after every edit.
#pragma once

#include "dib/DibHelpers.h"
#include "model/base/RefObject.h"
#include "model/limits/RenderTally.h"
#include "platform/WinTypes.h"

#include <string>

class CElementBase;

class CDibObject : public CRefObject {
public:
    enum Kind : int32_t { kNoContent = 0, kShape = 1, kImage = 3 };
    enum ShadowStyle : int32_t { kNoShadow = 0, kDropShadow = 1, kOuterGlow = 2 };

    CDibObject() = default;
    explicit CDibObject(int32_t kind) : m_nKind(kind) {}
    // Copies the settings (not the name) and the content by kind: a copy of the shape element
    // (kind 1) or of the image element (kind 3), whose render becomes the image; without such
    // content a duplicate of the other's image. The shadow is built again.
    CDibObject(const CDibObject& other);
    CDibObject& operator=(const CDibObject&) = delete;
    // A copy as the copy constructor makes it, for an other whose image and shadow are its
    // content's render as it stands (a copy made moments ago): a shape's image and shadow are
    // duplicated instead of rendered and built again, the same pixels. Anything else is copied
    // by the copy constructor.
    static CDibObject* CopyRendered(const CDibObject& other);
    // Frees the image (unless it is the content's own) and the shadow, releases the content.
    ~CDibObject() override;

    // The image's width and height; the content's display size overrides them when there is
    // content.
    virtual void GetSize(double* width, double* height) const;

    CElementBase* GetContent() const { return m_pContent; }
    // Replaces the content reference. When the image is the old content's own, the drawable
    // keeps a copy of its own so that it never points into a released element.
    void SetContent(CElementBase* element);

    BITMAPINFOHEADER* GetBitmap() const { return m_pImage; }
    BYTE* GetBits() const { return m_pBits; }
    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }
    int32_t GetBitCount() const { return m_nBitCount; }
    // True when the image is the content element's own block, which the element frees.
    bool IsImageShared() const { return m_bImageShared; }
    // Stores a new image, which the drawable owns from then on unless it is the content
    // element's own. With freeOld the image held before is freed (never the content's own, and
    // never the new image itself); without it, it is left to whoever kept it. A null image
    // clears the image and its size and leaves the shadow; otherwise the shadow is built again.
    void SetBitmap(BITMAPINFOHEADER* image, BOOL freeOld = TRUE);

    BITMAPINFOHEADER* GetShadowBitmap() const { return m_pShadow.get(); }
    void FreeShadowBitmap();
    // Builds the drop shadow (style 1) or outer glow (style 2) from the image's alpha and places
    // it; style 0 and a failed allocation leave no shadow image.
    void UpdateShadow();
    // Where the shadow image's top-left lies relative to the image's: away from the light by the
    // distance for a drop shadow, (-size, -size) for a glow. Nothing without a shadow image.
    void UpdateShadowOffset();
    // Copies the shadow and glow settings (not the images).
    void CopyEffectSettings(const CDibObject& other);
    // The same shadow and glow settings as the other's.
    bool HasEffectSettingsOf(const CDibObject& other) const;
    // For a shape whose content renders as the other's does (a copy, or one read from the same
    // record): takes a duplicate of the other's image, and of its shadow when the effect
    // settings agree (else the shadow is built), instead of rendering. False, nothing changed,
    // when either is not a shape with its own image or memory runs out.
    bool TakeRenderOf(const CDibObject& other);
    // Names the drawable with a new default name by its content: images, then by outline type
    // shapes, lines, curves, polygons, texts and symbols. A shape drawable without content keeps
    // its name.
    void GetDefaultName();

    // The threshold a shadow is drawn with: 255 - (255 - s)(255 - t) / 255 for the shadow's
    // transparency s and the item's t (both 0 opaque .. 255 invisible).
    static int CombineTransparency(int shadowTransparency, int itemTransparency);

    int32_t m_nStoredValue = 5; // kept with the drawable and in the project file
    std::string m_strName;
    int32_t m_nShadowStyle = kNoShadow;
    int32_t m_nDistance = 5;   // pixels
    int32_t m_nAngle = 145;    // degrees, the direction the light comes from
    int32_t m_nDropSize = 5;   // pixels of blur
    int32_t m_nDropSpread = 0; // percent of the size that grows the silhouette
    int32_t m_nGlowSize = 5;
    int32_t m_nGlowSpread = 0;
    int32_t m_nGlowRange = 50; // percent; 100 leaves the glow's opacity
    int32_t m_nShadowOffsetX = 0;
    int32_t m_nShadowOffsetY = 0;
    BYTE m_byShadowTransparency = 0x40;
    COLORREF m_crDropColor = 0;
    COLORREF m_crGlowColor = 0xA7F0F0;
    int32_t m_nKeepRatio = 1;
    int32_t m_nKind = kNoContent;

private:
    friend class CRenderTally;

    struct SSettingsOnly {};
    // The other's settings, without content or image.
    CDibObject(const CDibObject& other, SSettingsOnly);

    // Frees the image unless it belongs to the content, and forgets it.
    void DropImage(BITMAPINFOHEADER* keep);
    DibPtr BuildDropShadow() const;
    DibPtr BuildOuterGlow() const;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nBitCount = 0;
    BITMAPINFOHEADER* m_pImage = nullptr;
    BYTE* m_pBits = nullptr;     // first pixel byte of the image
    bool m_bImageShared = false; // the image is the content's, which frees it
    DibPtr m_pShadow;
    CElementBase* m_pContent = nullptr; // one counted reference
    // The documents' tallies that count this drawable, and the count they hold of it.
    CTallyLinks m_TallyLinks;
    int64_t m_nTallyUnits = 0;
};
