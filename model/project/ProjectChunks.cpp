/*
 * Writes and reads the nested records of a frame: a frame goes through its items, an item through
 * its drawable, and a drawable hands its content to the serializer chosen by kind. The writers
 * produce the 3002 layout, while the readers pass the version down until the element serializer
 * needs it. No field carries a label, so each reader must take the fields in the order and width
 * its writer uses. New objects sit in a holder while they are read, so an exception drops the
 * unfinished one instead of leaving it linked.
 */
#include "model/project/ProjectChunks.h"

#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/FileErrors.h"
#include "model/project/PaddedString.h"
#include "model/project/ReadLimits.h"
#include "model/project/RefHolder.h"
#include "platform/BinaryIO.h"

#include <cstring>

namespace {

// The tags have no terminator, so sizeof gives exactly the four bytes to write.
constexpr char kFrameTag[4] = {'F', 'r', 'm', '#'};
constexpr char kObjItemTag[4] = {'O', 'b', 'j', '#'};
constexpr char kDibObjectTag[4] = {'D', 'i', 'b', '#'};

constexpr int32_t kDefaultGlowRange = 50;

// The tag must point to at least four bytes; the length compared comes from the local buffer, as
// the pointer carries none.
void ReadTag(CFile& file, const char* tag) {
    char read[4];
    ReadExact(file, read, sizeof(read));
    if (std::memcmp(read, tag, sizeof(read)) != 0)
        ThrowInvalidFile(file);
}

// An out-of-range value moves to the nearer end and reading goes on: for 0..255, -5 becomes 0 and
// 300 becomes 255.
int32_t ReadClamped(CFile& file, int32_t low, int32_t high) {
    return ReadLimits::Clamp(ReadLE<int32_t>(file), low, high);
}

// The serializer of the content, with the kind it is written under; null without content.
const CElementChunkIO* ContentIO(const CDibObject& object, int32_t& kind) {
    const CElementBase* content = object.GetContent();
    if (!content)
        return nullptr;
    // The content element decides, not the object's own kind field: a shape held by an object
    // marked as an image is still written as a shape. Both kinds must have a registered
    // serializer.
    for (int32_t k : {int32_t(CDibObject::kShape), int32_t(CDibObject::kImage)}) {
        const CElementChunkIO* io = CElementChunkIO::ForKind(k);
        if (io->Handles(*content)) {
            kind = k;
            return io;
        }
    }
    return nullptr;
}

// A rectangle over the item's box for a shape that came without an outline.
void GiveDefaultOutline(CFile& file, CShapeElement& shape, const CObjItem& item,
                        CProjectReadStore& store) {
    // A side of zero or less becomes 1, so the rectangle has an area even for an empty item.
    TRefHolder<CPathGear> outline(CreateShapePathGear(
        PathGearType::Rectangle, std::max(item.m_nWidth, 1), std::max(item.m_nHeight, 1)));
    // The cast relies on the factory making a CShapePathGear for the rectangle type.
    auto* box = static_cast<CShapePathGear*>(outline.get());
    box->m_dLeft = item.m_nX;
    box->m_dTop = item.m_nY;
    shape.SetPathGear(box);
    // This has to follow SetPathGear: the shape had no outline while its own chunk was read, so
    // its extent can only be judged now.
    CElementChunkIO::CheckRenderExtent(file, shape, store);
}

} // namespace

void WriteFrameChunk(CFile& file, const CAnimFrame& frame, CImageSourceStore& store) {
    file.Write(kFrameTag, sizeof(kFrameTag));
    WriteLE<BYTE>(file, frame.m_byControl);
    WriteLE<BYTE>(file, frame.m_byTransparentIndex);
    WriteLE<WORD>(file, frame.m_wDelay);
    WriteLE<DWORD>(file, frame.m_dwReserved);
    WriteLE<BYTE>(file, frame.m_byDescriptor);
    WriteLE<int32_t>(file, frame.m_ObjList.GetCount());
    for (const CObjItem* item : frame.m_ObjList)
        WriteObjItemChunk(file, *item, store);
}

void WriteObjItemChunk(CFile& file, const CObjItem& item, CImageSourceStore& store) {
    file.Write(kObjItemTag, sizeof(kObjItemTag));
    WriteLE<int32_t>(file, item.m_nWidth);
    WriteLE<int32_t>(file, item.m_nHeight);
    WriteLE<int32_t>(file, item.m_nX);
    WriteLE<int32_t>(file, item.m_nY);
    WriteLE<int32_t>(file, item.m_nTransparency);
    if (item.GetObject()) {
        WriteDibObjectChunk(file, *item.GetObject(), store);
        return;
    }
    // Every item of a document has a drawable; one without is written as an empty drawable so
    // that the chunk stays whole.
    const CDibObject empty;
    WriteDibObjectChunk(file, empty, store);
}

void WriteDibObjectChunk(CFile& file, const CDibObject& object, CImageSourceStore& store) {
    file.Write(kDibObjectTag, sizeof(kDibObjectTag));
    WriteLE<int32_t>(file, object.m_nStoredValue);
    WritePaddedString(file, object.m_strName);
    WriteLE<int32_t>(file, object.m_nShadowStyle);
    WriteLE<int32_t>(file, object.m_nDistance);
    WriteLE<int32_t>(file, object.m_nAngle);
    WriteLE<int32_t>(file, object.m_nDropSize);
    WriteLE<int32_t>(file, object.m_nDropSpread);
    WriteLE<int32_t>(file, object.m_nGlowSize);
    WriteLE<int32_t>(file, object.m_nGlowSpread);
    WriteLE<int32_t>(file, object.m_nGlowRange);
    WriteLE<BYTE>(file, object.m_byShadowTransparency);
    WriteLE<DWORD>(file, object.m_crDropColor);
    WriteLE<DWORD>(file, object.m_crGlowColor);
    WriteLE<int32_t>(file, object.m_nKeepRatio);
    int32_t kind = object.m_nKind;
    const CElementChunkIO* io = ContentIO(object, kind);
    // Without a serializer for the content, a kind that readers would follow with an element chunk
    // cannot stay. A 1 is replaced here, while a 5 is written unchanged.
    if (!io && CElementChunkIO::ForKind(kind))
        kind = CDibObject::kNoContent;
    // The kind goes before the content because the reader picks the serializer from it.
    WriteLE<int32_t>(file, kind);
    if (io)
        io->Write3002(file, *object.GetContent(), store);
}

void ReadFrameChunk(EProjectVersion version, CFile& file, CAnimFrame& frame,
                    CProjectReadStore& store) {
    ReadTag(file, kFrameTag);
    const BYTE control = ReadLE<BYTE>(file);
    const BYTE transparentIndex = ReadLE<BYTE>(file);
    const WORD delay = ReadLE<WORD>(file);
    const DWORD reserved = ReadLE<DWORD>(file);
    const BYTE descriptor = ReadLE<BYTE>(file);
    const int32_t count = ReadLE<int32_t>(file);
    // The division bounds the loop before anything is allocated: with 830 bytes left, 10 items of
    // at least 83 bytes could fit, so a count of 11 is refused. Dividing also avoids the overflow
    // a multiplication could meet.
    if (count < 0 || uint64_t(count) > file.GetRemaining() / kMinObjItemChunkBytes)
        ThrowInvalidFile(file);
    // The frame's own fields are set only after the count has passed, so a bad header leaves them
    // untouched.
    frame.m_byControl = control;
    frame.m_byTransparentIndex = transparentIndex;
    frame.m_wDelay = delay;
    frame.m_dwReserved = reserved;
    frame.m_byDescriptor = descriptor;
    for (int32_t i = 0; i < count; ++i) {
        TRefHolder<CObjItem> item(new CObjItem);
        ReadObjItemChunk(version, file, *item, store);
        // Items are linked one by one: if the third fails, the frame keeps the first two, and it
        // is up to the caller to discard the frame.
        frame.m_ObjList.AddTail(item.get());
    }
}

void ReadFrameChunk(CFile& file, CAnimFrame& frame, CProjectReadStore& store) {
    ReadFrameChunk(EProjectVersion::V3002, file, frame, store);
}

void ReadFrameChunk2001(CFile& file, CAnimFrame& frame, CProjectReadStore& store) {
    ReadFrameChunk(EProjectVersion::V2001, file, frame, store);
}

void ReadObjItemChunk(EProjectVersion version, CFile& file, CObjItem& item,
                      CProjectReadStore& store) {
    ReadTag(file, kObjItemTag);
    item.m_nWidth = ReadLE<int32_t>(file);
    item.m_nHeight = ReadLE<int32_t>(file);
    item.m_nX = ReadLE<int32_t>(file);
    item.m_nY = ReadLE<int32_t>(file);
    item.m_nTransparency = ReadClamped(file, 0, ReadLimits::kMaxTransparency);
    TRefHolder<CDibObject> object(new CDibObject);
    ReadDibObjectChunk(version, file, *object, store);
    // The cast gives null for a drawable without content and for an image, so only shapes go on to
    // the outline test. It waits until here because the rectangle needs both the finished drawable
    // and the item's box.
    auto* shape = dynamic_cast<CShapeElement*>(object->GetContent());
    if (shape && !shape->GetPathGear())
        GiveDefaultOutline(file, *shape, item, store);
    // Linked last, so an item whose drawable or default outline fails does not receive the new
    // object.
    item.SetObject(object.get());
}

void ReadObjItemChunk(CFile& file, CObjItem& item, CProjectReadStore& store) {
    ReadObjItemChunk(EProjectVersion::V3002, file, item, store);
}

void ReadObjItemChunk2001(CFile& file, CObjItem& item, CProjectReadStore& store) {
    ReadObjItemChunk(EProjectVersion::V2001, file, item, store);
}

// Fields are stored as they are read, so an exception leaves the object partly filled.
// ReadObjItemChunk passes a fresh object and drops it in that case.
void ReadDibObjectChunk(EProjectVersion version, CFile& file, CDibObject& object,
                        CProjectReadStore& store) {
    using namespace ReadLimits;
    ReadTag(file, kDibObjectTag);
    object.m_nStoredValue = ReadLE<int32_t>(file);
    object.m_strName = ReadPaddedString(file);
    object.m_nShadowStyle = ReadLE<int32_t>(file);
    object.m_nDistance = ReadClamped(file, -kMaxShadowDistance, kMaxShadowDistance);
    object.m_nAngle = ReadLE<int32_t>(file);
    object.m_nDropSize = ReadClamped(file, 0, kMaxShadowSize);
    object.m_nDropSpread = ReadClamped(file, 0, kMaxShadowSpread);
    object.m_nGlowSize = ReadClamped(file, 0, kMaxShadowSize);
    object.m_nGlowSpread = ReadClamped(file, 0, kMaxShadowSpread);
    const int32_t range = ReadLE<int32_t>(file);
    // An unusable range is replaced, not moved to the nearer end: 101 becomes 50, not 100.
    object.m_nGlowRange = range >= 1 && range <= 100 ? range : kDefaultGlowRange;
    object.m_byShadowTransparency = ReadLE<BYTE>(file);
    object.m_crDropColor = ReadLE<DWORD>(file);
    object.m_crGlowColor = ReadLE<DWORD>(file);
    object.m_nKeepRatio = ReadLE<int32_t>(file);
    // A kind without a serializer is kept, so a later save of the still empty drawable writes the
    // same number back.
    object.m_nKind = ReadLE<int32_t>(file);
    const CElementChunkIO* io = CElementChunkIO::ForKind(object.m_nKind);
    if (!io)
        return;
    TRefHolder<CElementBase> element(io->NewElement());
    io->Read(version, file, *element, store);
    // Set only after a complete read, so the object never holds a half-read element.
    object.SetContent(element.get());
}

void ReadDibObjectChunk(CFile& file, CDibObject& object, CProjectReadStore& store) {
    ReadDibObjectChunk(EProjectVersion::V3002, file, object, store);
}

void ReadDibObjectChunk2001(CFile& file, CDibObject& object, CProjectReadStore& store) {
    ReadDibObjectChunk(EProjectVersion::V2001, file, object, store);
}
