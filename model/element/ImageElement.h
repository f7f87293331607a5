// CImageElement: the content element of image objects, a 32-bit bitmap placed on the banner by
// its own frame outline and scaled and turned by the element base. It renders the bitmap
// through the element transform, or hands back the bitmap itself when nothing changes it.
//
// Ownership: the element owns its image. Render returns that very image when the element
// neither scales, rotates, bevels nor textures; OwnsImage tells the holder so, and the holder
// must then leave it to the element. Every other render result is the caller's.
#pragma once

#include "dib/DibHelpers.h"
#include "model/element/ElementBase.h"
#include "model/outline/ImageFramePathGear.h"

class CImageElement : public CElementBase {
public:
    // No image, origin (0, 0), resampling mode 5, bevel off; the frame is the outline.
    CImageElement();
    // Base defaults and a new frame, then the other's base fields, a duplicate of its image
    // (none when it has none or memory runs out), its resampling mode and its frame's origin;
    // reference count 0.
    CImageElement(const CImageElement& other);
    CImageElement& operator=(const CImageElement&) = delete;
    // Frees the image; the frame goes with the element, nobody releases it.
    ~CImageElement() override;

    // Null without a 32-bit image of positive width and height. The element's own image when
    // the scale is 1, the rotation 0, the bevel off and there is no texture; otherwise a new
    // image of the bitmap scaled and turned about its centre, textured and bevelled (null when
    // memory runs out).
    BITMAPINFOHEADER* Render() override;
    bool OwnsImage(const BITMAPINFOHEADER* dib) const override;
    // (|image width| x scale x, |image height| x scale y); (0, 0) without an image.
    void GetDisplaySize(double* width, double* height) const override;
    // Resampling mode, rotation, scale x, scale y, then the bitmap as width and height (0, 0
    // without one) and its rows bottom-up; returns the bytes written.
    int SaveState(CFile& file) const override;
    // Reads that record; FALSE, with nothing changed, on a short read, a value that is not
    // finite or a bitmap size the file cannot hold.
    BOOL LoadState(CFile& file) override;
    // The rendered image's alpha on an 8-bit grey image larger by the bevel width on every side;
    // null for a negative bevel width or a rendered image that is not 32 bits.
    BITMAPINFOHEADER* CreateBevelMask(const BITMAPINFOHEADER* rendered) const override;

    BITMAPINFOHEADER* GetImage() const { return m_pImage.get(); }
    // Takes the image over and frees the one held before: a drawable showing the old image must
    // be given a new render first.
    void SetImage(DibPtr image) { m_pImage = std::move(image); }

    CImageFramePathGear& GetFrame() { return m_Frame; }
    const CImageFramePathGear& GetFrame() const { return m_Frame; }

    int32_t m_nResampleMode = 5; // handed to the vector library's image transform

private:
    // Scale 1, rotation 0, bevel off and no texture.
    bool IsUntransformed() const;

    DibPtr m_pImage;
    CImageFramePathGear m_Frame;
};
