/*
 * Turns the selected objects into one self-contained block and back. Writing walks the frame's
 * list once, emitting object chunks and collecting the image files they use, then corrects the
 * count and appends the image table. Reading takes the items first, then the table, and last links
 * the items to the images and renders them. The new items stay in a local list until the whole
 * block has been read.
 */
#include "model/project/ClipboardFormat.h"

#include "model/document/VantoraDoc.h"
#include "model/element/ElementBase.h"
#include "model/frame/AnimFrame.h"
#include "model/image/ImageSource.h"
#include "model/object/DibObject.h"
#include "model/project/FileErrors.h"
#include "model/project/ImageSourceListStore.h"
#include "model/project/ImageTable.h"
#include "model/project/ProjectChunks.h"
#include "model/project/ProjectReadStore.h"
#include "model/project/RefHolder.h"
#include "platform/BinaryIO.h"

#include <cstring>
#include <new>

namespace {

constexpr char kMagic[4] = {'V', 'T', 'B', ' '};
constexpr char kVersion[4] = {'3', '0', '0', '1'};
// Byte position of the object count: magic (4), version (4) and table offset (4) come before it.
constexpr ULONGLONG kCountField = 12;

// Reads the table: every entry either names a file the document already uses (that source
// goes to the document store, the pixels are not read) or brings its pixels into a new source
// of the read store.
void ReadBlockImages(CFile& file, LONGLONG tableOffset, const CVantoraDoc* doc,
                     CImageSourceList& readStore, CImageSourceList& docStore) {
    CImageTableReader reader(file, tableOffset);
    if (reader.GetCount() == 0)
        return;
    // The objects keep their own references to the sources they name, which have no pixels.
    readStore.ReleaseAll();
    for (size_t i = 0; i < reader.GetCount(); ++i) {
        CImageSource* source = reader.ReadSource(readStore);
        const auto* image = source->GetKind() == CImageSource::kFile
                                ? static_cast<CFileImageSource*>(source)
                                : nullptr;
        // Time, size and path from the entry are the key. Without a document, or for a source of
        // another kind, nothing is shared.
        CFileImageSource* shared =
            image && doc ? doc->FindFileImageSource(image->GetFileTime(), image->GetFileSize(),
                                                    image->GetPath())
                         : nullptr;
        if (shared) {
            // Removal comes after the lookup, which still reads the entry's fields. The bitmap
            // needs no skipping, because the next ReadSource seeks to its own entry.
            readStore.Remove(source);
            docStore.AddUnique(shared);
            continue;
        }
        DibPtr pixels = reader.ReadBitmap();
        if (!pixels)
            ThrowInvalidFile(file);
        source->SetImage(pixels.release());
    }
}

void ReadBlock(CFile& file, const CVantoraDoc* doc, CObjItemList& items) {
    file.SeekToBegin();
    char magic[4], version[4];
    ReadExact(file, magic, sizeof(magic));
    ReadExact(file, version, sizeof(version));
    if (std::memcmp(magic, kMagic, sizeof(magic)) != 0 ||
        std::memcmp(version, kVersion, sizeof(version)) != 0)
        ThrowInvalidFile(file);
    const int32_t tableOffset = ReadLE<int32_t>(file);
    const int32_t count = ReadLE<int32_t>(file);
    // Refuses a negative count, or one that the remaining bytes cannot hold, before the loop makes
    // any item.
    if (count < 0 || uint64_t(count) > file.GetRemaining() / kMinObjItemChunkBytes)
        ThrowInvalidFile(file);

    CProjectReadStore readStore;
    for (int32_t i = 0; i < count; ++i) {
        // The holder releases the item if its chunk fails to read.
        TRefHolder<CObjItem> item(new CObjItem);
        ReadObjItemChunk(file, *item, readStore);
        items.AddTail(item.get());
    }

    CImageSourceList docStore;
    ReadBlockImages(file, tableOffset, doc, readStore.GetList(), docStore);
    // Linking needs the finished table, so it is a second pass over the items. Rendering follows
    // it within each item, and an object that already has a bitmap keeps it.
    for (CObjItem* item : items) {
        if (!readStore.GetList().empty())
            item->ResolveFileImageIds(readStore.GetList());
        if (!docStore.empty())
            item->BindFileImages(docStore);
        CDibObject* object = item->GetObject();
        CElementBase* element = object ? object->GetContent() : nullptr;
        if (element && !object->GetBitmap())
            if (BITMAPINFOHEADER* image = element->Render())
                object->SetBitmap(image, TRUE);
    }
}

} // namespace

void WriteClipboardBlock(CFile& file, const CAnimFrame& frame) {
    file.Write(kMagic, sizeof(kMagic));
    file.Write(kVersion, sizeof(kVersion));
    // Placeholder for the table offset, filled in by WriteImageTable.
    WriteLE<int32_t>(file, 0);
    WriteLE<int32_t>(file, frame.m_SelList.GetCount());
    CImageSourceListStore store;
    CImageSourceList images;
    int32_t written = 0;
    // Walking the frame's list rather than the selection gives the stacking order. With three
    // items selected and one gone from the frame, the count first says 3 and is then corrected to
    // 2.
    for (const CObjItem* item : frame.m_ObjList) {
        if (!frame.m_SelList.Contains(item))
            continue;
        item->CollectFileImages(images);
        WriteObjItemChunk(file, *item, store);
        ++written;
    }
    const ULONGLONG end = file.GetPosition();
    file.Seek(static_cast<LONGLONG>(kCountField), CFile::begin);
    WriteLE<int32_t>(file, written);
    // WriteImageTable takes the current position as the table's start, so the file must be back at
    // the end of the chunks.
    file.Seek(static_cast<LONGLONG>(end), CFile::begin);
    WriteImageTable(file, images);
}

BOOL ReadClipboardBlock(CFile& file, const CVantoraDoc* doc, CObjItemList& result) {
    // A failure part way drops this list and leaves the result untouched.
    CObjItemList items;
    try {
        ReadBlock(file, doc, items);
    } catch (const CFileException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    for (CObjItem* item : items) {
        if (CDibObject* object = item->GetObject())
            object->GetDefaultName();
        result.AddTail(item);
    }
    return TRUE;
}
