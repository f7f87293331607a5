// The element chunks of the project file, one serializer per content kind over a common base
// that reads and writes the element header:
//
//   tag (4 bytes), double scale x, double scale y, double rotation, int32 bevel on,
//   int32 bevel azimuth, int32 bevel elevation, int32 bevel width, int32 has texture,
//   the texture's image-source record when has texture is not 0
//
// "Shp#" (shape, version 3002): header, uint8 filled, double stroke width, fill and stroke paint
// records, int32 outline type id and the outline's record.
// "Fix#" (shape, version 2001): header, uint8 filled, double stroke width, int32 stroke colour,
// then the fill paint's record; no outline.
// "Bmf#" (image): header, int32 resampling mode, for 3002 double origin x and y of the image
// frame, then the "Bmp#" chunk of the element's own image.
#pragma once

#include "model/element/ElementBase.h"
#include "model/image/ImageSourceStore.h"
#include "model/project/ProjectReadStore.h"
#include "platform/File.h"

enum class EProjectVersion { V2001, V3002 };

class CElementChunkIO {
public:
    virtual ~CElementChunkIO() = default;

    // A new element of the kind (count 0) for a reader to fill.
    virtual CElementBase* NewElement() const = 0;
    // The element is of this serializer's kind.
    virtual bool Handles(const CElementBase& element) const = 0;

    // Readers raise the invalid-file exception on a short read, a wrong tag, a value that is
    // not finite, a record that cannot be read, or an object larger than a read may ask to
    // draw (CheckRenderExtent). Values that drive allocations are clamped to the editor's
    // ranges. The element must be of the serializer's kind.
    virtual void Read2001(CFile& file, CElementBase& element, CProjectReadStore& store) const = 0;
    virtual void Read3002(CFile& file, CElementBase& element, CProjectReadStore& store) const = 0;
    virtual void Write2001(CFile& file, const CElementBase& element,
                           CImageSourceStore& store) const = 0;
    virtual void Write3002(CFile& file, const CElementBase& element,
                           CImageSourceStore& store) const = 0;

    void Read(EProjectVersion version, CFile& file, CElementBase& element,
              CProjectReadStore& store) const;

    // The serializer of a drawable's content kind (1 shape, 3 image); null for any other.
    static const CElementChunkIO* ForKind(int32_t kind);

    // Refuses (invalid-file exception) an element whose outline, before its scale, or whose
    // render would pass the document's limits (CheckElementRender, model/limits/). Only the
    // outline's box and control points are looked at, never its flattened path.
    // The render is charged to the store's budget.
    static void CheckRenderExtent(CFile& file, const CElementBase& element,
                                  CProjectReadStore& store);

protected:
    static void ReadElementHeader(CFile& file, CElementBase& element, const char* tag,
                                  CProjectReadStore& store);
    static void WriteElementHeader(CFile& file, const CElementBase& element, const char* tag,
                                   CImageSourceStore& store);
};

class CShapeChunkIO : public CElementChunkIO {
public:
    CElementBase* NewElement() const override;
    bool Handles(const CElementBase& element) const override;
    // The shape gets no outline here: the chunk has none.
    void Read2001(CFile& file, CElementBase& element, CProjectReadStore& store) const override;
    void Read3002(CFile& file, CElementBase& element, CProjectReadStore& store) const override;
    // Only the stroke's colour is kept.
    void Write2001(CFile& file, const CElementBase& element,
                   CImageSourceStore& store) const override;
    // A shape without an outline has no record that reads back: the write fails (generic
    // file exception) rather than leave an unreadable file.
    void Write3002(CFile& file, const CElementBase& element,
                   CImageSourceStore& store) const override;
};

class CImageElementChunkIO : public CElementChunkIO {
public:
    CElementBase* NewElement() const override;
    bool Handles(const CElementBase& element) const override;
    void Read2001(CFile& file, CElementBase& element, CProjectReadStore& store) const override;
    void Read3002(CFile& file, CElementBase& element, CProjectReadStore& store) const override;
    // An element without an image is written with a 1 x 1 transparent image: the chunk must
    // hold one for the file to read back.
    void Write2001(CFile& file, const CElementBase& element,
                   CImageSourceStore& store) const override;
    void Write3002(CFile& file, const CElementBase& element,
                   CImageSourceStore& store) const override;
};
