/*
 * Reads and writes the element chunks of both project versions. ForKind or Handles finds the
 * serializer for a content kind, and Read picks the version's method. Each method goes through the
 * common header first and then its own fields, in exactly the order its counterpart uses, since no
 * field carries a name or length. The 3002 readers and the 2001 image reader end with the render
 * check, once the content that decides the size is in place.
 */
#include "model/project/ElementChunkIO.h"

#include "dib/Compositing.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/limits/ObjectLimits.h"
#include "model/object/DibObject.h"
#include "model/outline/OutlineRecord.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/BitmapChunk.h"
#include "model/project/FileErrors.h"
#include "model/project/ReadLimits.h"
#include "model/project/RefHolder.h"
#include "platform/BinaryIO.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kShapeTag[4] = {'S', 'h', 'p', '#'};
constexpr char kShape2001Tag[4] = {'F', 'i', 'x', '#'};
constexpr char kImageTag[4] = {'B', 'm', 'f', '#'};

// Refuses NaN and infinity as well as a short read, so scales, rotation and origins are finite
// once read.
double ReadFinite(CFile& file) {
    double value = 0;
    if (!ReadFiniteLE(file, value))
        ThrowInvalidFile(file);
    return value;
}

// A stored -3 becomes 0, and a width above kMaxStrokeWidth becomes that maximum. NaN has already
// been refused by ReadFinite, which matters because clamp would let it through.
double ReadStrokeWidth(CFile& file) {
    // A negative width strokes nothing, as 0 does.
    return std::clamp(ReadFinite(file), 0.0, ReadLimits::kMaxStrokeWidth);
}

// The cast is unchecked: the caller must pass an element of the serializer's kind, which Handles
// can tell. The same goes for the three casts below.
const CShapeElement& AsShape(const CElementBase& element) {
    return static_cast<const CShapeElement&>(element);
}

CShapeElement& AsShape(CElementBase& element) {
    return static_cast<CShapeElement&>(element);
}

const CImageElement& AsImage(const CElementBase& element) {
    return static_cast<const CImageElement&>(element);
}

CImageElement& AsImage(CElementBase& element) {
    return static_cast<CImageElement&>(element);
}

// Filled flag and stroke width: what both shape chunks hold after the header.
void ReadShapeFlags(CFile& file, CShapeElement& shape) {
    shape.m_bFilled = ReadLE<BYTE>(file);
    shape.m_dStrokeWidth = ReadStrokeWidth(file);
}

// Before the bitmap chunk come 4 bytes for version 2001, or 4 + 8 + 8 = 20 for version 3002, where
// withOrigin is true. ReadImageBody must be given the same flag.
void WriteImageBody(CFile& file, const CImageElement& image, bool withOrigin) {
    WriteLE<int32_t>(file, image.m_nResampleMode);
    if (withOrigin) {
        WriteLE<double>(file, image.GetFrame().m_dOriginX);
        WriteLE<double>(file, image.GetFrame().m_dOriginY);
    }
    if (image.GetImage()) {
        WriteBitmapChunk(file, image.GetImage());
        return;
    }
    DibPtr empty(CreateTransparentDib(1, 1));
    if (!empty)
        AfxThrowFileException(CFileException::genericException, -1, file.GetFilePath());
    WriteBitmapChunk(file, empty.get());
}

void ReadImageBody(CFile& file, CImageElement& image, bool withOrigin) {
    image.m_nResampleMode = ReadLE<int32_t>(file);
    if (withOrigin) {
        // Both values are read before either is stored, so a failure on the second leaves the
        // frame's origin as it was.
        const double x = ReadFinite(file);
        const double y = ReadFinite(file);
        image.GetFrame().m_dOriginX = x;
        image.GetFrame().m_dOriginY = y;
    }
    DibPtr pixels = ReadBitmapChunk(file);
    if (!pixels)
        ThrowInvalidFile(file);
    image.SetImage(std::move(pixels));
}

} // namespace

// Any version other than V2001 is read in the 3002 layout, so a new enum value needs its own
// branch here.
void CElementChunkIO::Read(EProjectVersion version, CFile& file, CElementBase& element,
                           CProjectReadStore& store) const {
    if (version == EProjectVersion::V2001)
        Read2001(file, element, store);
    else
        Read3002(file, element, store);
}

// The two serializers hold no data, so one shared instance of each serves all callers. They live
// as long as the program and must not be deleted.
const CElementChunkIO* CElementChunkIO::ForKind(int32_t kind) {
    static const CShapeChunkIO shape;
    static const CImageElementChunkIO image;
    switch (kind) {
    case CDibObject::kShape:
        return &shape;
    case CDibObject::kImage:
        return &image;
    default:
        return nullptr;
    }
}

void CElementChunkIO::ReadElementHeader(CFile& file, CElementBase& element, const char* tag,
                                        CProjectReadStore& store) {
    char read[4];
    // Exactly four bytes are compared. The tags have no terminating zero, so string functions must
    // not be used on them.
    ReadExact(file, read, sizeof(read));
    if (std::memcmp(read, tag, sizeof(read)) != 0)
        ThrowInvalidFile(file);
    // The fixed part of the header is 48 bytes: tag 4, three doubles 24, four bevel values 16 and
    // the texture flag 4. WriteElementHeader must keep the same order.
    element.m_dScaleX = ReadFinite(file);
    element.m_dScaleY = ReadFinite(file);
    element.SetRotation(ReadFinite(file));
    element.m_nBevelOn = ReadLE<int32_t>(file);
    element.m_nBevelAzimuth = ReadLE<int32_t>(file);
    element.m_nBevelElevation = ReadLE<int32_t>(file);
    // The width is clamped rather than refused, so a project with an odd value still opens. The
    // other bevel values are taken as stored.
    element.m_nBevelWidth = ReadLimits::Clamp(ReadLE<int32_t>(file), ReadLimits::kMinBevelWidth,
                                              ReadLimits::kMaxBevelWidth);
    // Any value but 0 means that a texture record follows. Misjudging the flag would shift every
    // later field.
    if (ReadLE<int32_t>(file) != 0) {
        CImageSource* texture = store.ReadImageSource(file);
        if (!texture)
            ThrowInvalidFile(file);
        element.SetTexture(texture);
    }
}

void CElementChunkIO::WriteElementHeader(CFile& file, const CElementBase& element, const char* tag,
                                         CImageSourceStore& store) {
    file.Write(tag, 4);
    WriteLE<double>(file, element.m_dScaleX);
    WriteLE<double>(file, element.m_dScaleY);
    WriteLE<double>(file, element.m_dRotation);
    WriteLE<int32_t>(file, element.m_nBevelOn);
    WriteLE<int32_t>(file, element.m_nBevelAzimuth);
    WriteLE<int32_t>(file, element.m_nBevelElevation);
    WriteLE<int32_t>(file, element.m_nBevelWidth);
    const CImageSource* texture = element.GetTexture();
    WriteLE<int32_t>(file, texture ? 1 : 0);
    if (texture)
        store.WriteImageSource(file, *texture);
}

// Call this after the outline or image is set, since the element is measured as it stands. An
// element that passes on its own can still be refused when the store's budget for the whole read
// is used up.
void CElementChunkIO::CheckRenderExtent(CFile& file, const CElementBase& element,
                                        CProjectReadStore& store) {
    double pixels = 0;
    if (CheckElementRender(element, &pixels) != ELimit::kNone)
        ThrowInvalidFile(file);
    store.ChargeRender(file, pixels);
}

CElementBase* CShapeChunkIO::NewElement() const {
    return new CShapeElement;
}

// The dynamic cast also accepts classes derived from the shape element.
bool CShapeChunkIO::Handles(const CElementBase& element) const {
    return dynamic_cast<const CShapeElement*>(&element) != nullptr;
}

void CShapeChunkIO::Read2001(CFile& file, CElementBase& element, CProjectReadStore& store) const {
    CShapeElement& shape = AsShape(element);
    ReadElementHeader(file, shape, kShape2001Tag, store);
    ReadShapeFlags(file, shape);
    // The chunk stores just a colour for the stroke, so the paint kind is set here instead of
    // being read.
    shape.m_StrokePaint.m_nKind = RenderPaint::kSolid;
    shape.m_StrokePaint.m_crColor = ReadLE<DWORD>(file);
    // The fill's kind and fields are laid out as a paint record.
    shape.m_FillPaint.Load(file, store);
}

void CShapeChunkIO::Read3002(CFile& file, CElementBase& element, CProjectReadStore& store) const {
    CShapeElement& shape = AsShape(element);
    ReadElementHeader(file, shape, kShapeTag, store);
    ReadShapeFlags(file, shape);
    shape.m_FillPaint.Load(file, store);
    shape.m_StrokePaint.Load(file, store);
    // The holder frees the outline when loading fails. An unknown type id gives null and is
    // refused like a bad record.
    TRefHolder<CPathGear> outline(CreatePathGearToLoad(ReadLE<int32_t>(file)));
    if (!outline.get() || !outline->Load(file))
        ThrowInvalidFile(file);
    // The outline must be attached before the check below, which measures it.
    shape.SetPathGear(outline.get());
    CheckRenderExtent(file, shape, store);
}

void CShapeChunkIO::Write2001(CFile& file, const CElementBase& element,
                              CImageSourceStore& store) const {
    const CShapeElement& shape = AsShape(element);
    WriteElementHeader(file, shape, kShape2001Tag, store);
    // After the header come 1 + 8 + 4 = 13 bytes, then the fill's record. The outline is not
    // written.
    WriteLE<BYTE>(file, shape.m_bFilled);
    WriteLE<double>(file, shape.m_dStrokeWidth);
    WriteLE<DWORD>(file, shape.m_StrokePaint.m_crColor);
    shape.m_FillPaint.Save(file, store);
}

void CShapeChunkIO::Write3002(CFile& file, const CElementBase& element,
                              CImageSourceStore& store) const {
    const CShapeElement& shape = AsShape(element);
    // Tested before the header is written, so a refused shape adds no bytes to the file.
    if (!shape.GetPathGear())
        AfxThrowFileException(CFileException::genericException, -1, file.GetFilePath());
    WriteElementHeader(file, shape, kShapeTag, store);
    WriteLE<BYTE>(file, shape.m_bFilled);
    WriteLE<double>(file, shape.m_dStrokeWidth);
    // Fill comes before stroke, as in Read3002. Both are paint records, so a swap would still read
    // but exchange the two paints.
    shape.m_FillPaint.Save(file, store);
    shape.m_StrokePaint.Save(file, store);
    shape.GetPathGear()->Save(file);
}

CElementBase* CImageElementChunkIO::NewElement() const {
    return new CImageElement;
}

bool CImageElementChunkIO::Handles(const CElementBase& element) const {
    return dynamic_cast<const CImageElement*>(&element) != nullptr;
}

// The origin is not in this chunk, so the frame keeps the one the element already had.
void CImageElementChunkIO::Read2001(CFile& file, CElementBase& element,
                                    CProjectReadStore& store) const {
    CImageElement& image = AsImage(element);
    ReadElementHeader(file, image, kImageTag, store);
    ReadImageBody(file, image, false);
    CheckRenderExtent(file, image, store);
}

void CImageElementChunkIO::Read3002(CFile& file, CElementBase& element,
                                    CProjectReadStore& store) const {
    CImageElement& image = AsImage(element);
    ReadElementHeader(file, image, kImageTag, store);
    ReadImageBody(file, image, true);
    CheckRenderExtent(file, image, store);
}

void CImageElementChunkIO::Write2001(CFile& file, const CElementBase& element,
                                     CImageSourceStore& store) const {
    WriteElementHeader(file, element, kImageTag, store);
    WriteImageBody(file, AsImage(element), false);
}

void CImageElementChunkIO::Write3002(CFile& file, const CElementBase& element,
                                     CImageSourceStore& store) const {
    WriteElementHeader(file, element, kImageTag, store);
    WriteImageBody(file, AsImage(element), true);
}
