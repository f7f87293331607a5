/*
 * Saves a document as one project stream and rebuilds a document from it. Saving goes front to
 * back, leaving the image-table offset open until the table is written behind the frames. Loading
 * checks the signature, then reads banner, background and frames with one shared store, and only
 * then the table, whose pixels are bound to the objects already read. Rendering comes last because
 * it needs those pixels. Failures leave as exceptions, not as a FALSE result.
 */
#include "model/project/ProjectFile.h"

#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/limits/DocLimits.h"
#include "model/object/ObjItem.h"
#include "model/outline/ShapePathGear.h"
#include "model/project/FileErrors.h"
#include "model/project/ImageSourceListStore.h"
#include "model/project/ImageTable.h"
#include "model/project/ProjectChunks.h"
#include "model/project/ProjectReadStore.h"
#include "model/project/ReadLimits.h"
#include "model/project/RefHolder.h"
#include "platform/BinaryIO.h"
#include "qel/imageio/QelImageIOProgress.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'V', 'T', 'B', '#'};
constexpr char kVersion3002[4] = {'3', '0', '0', '2'};
constexpr char kVersion2001[4] = {'2', '0', '0', '1'};

// Progress is optional throughout, so callers pass the pointer on without testing it.
void SetProgress(CQelImageIOProgress* progress, int pos) {
    if (progress)
        progress->SetPos(pos);
}

void SetProgressByPosition(CQelImageIOProgress* progress, const CFile& file, ULONGLONG length) {
    // Byte 512 of 2048 gives 25. The length test keeps an empty file from dividing by zero.
    if (progress && length > 0)
        progress->SetPos(static_cast<int>(file.GetPosition() * 100 / length));
}

// Reads magic and version; the version must be the one given, or either when none is.
EProjectVersion ReadSignature(CFile& file, const char* expected) {
    char magic[4], version[4];
    ReadExact(file, magic, sizeof(magic));
    ReadExact(file, version, sizeof(version));
    if (std::memcmp(magic, kMagic, sizeof(magic)) != 0)
        ThrowInvalidFile(file);
    const bool is3002 = std::memcmp(version, kVersion3002, sizeof(version)) == 0;
    const bool is2001 = std::memcmp(version, kVersion2001, sizeof(version)) == 0;
    // A known version can still be refused: a 2001 file given to the 3002 loader fails here.
    if (!(is3002 || is2001) || (expected && std::memcmp(version, expected, sizeof(version)) != 0))
        ThrowInvalidFile(file);
    return is3002 ? EProjectVersion::V3002 : EProjectVersion::V2001;
}

// ReadBannerFields must match this field for field. The 14 values of 4 bytes take 56 bytes, so
// after the 12 bytes of signature and offset the background chunk starts at byte 68.
void WriteBannerFields(CFile& file, const CVantoraDoc& doc) {
    WriteLE<int32_t>(file, doc.m_nWidth);
    WriteLE<int32_t>(file, doc.m_nHeight);
    WriteLE<int32_t>(file, doc.m_nImportTransparentIndex);
    WriteLE<DWORD>(file, doc.m_crImportColor);
    WriteLE<int32_t>(file, doc.GetImportKind());
    WriteLE<int32_t>(file, doc.m_bLoopForever);
    WriteLE<int32_t>(file, doc.m_nLoopCount);
    WriteLE<int32_t>(file, doc.m_nColors);
    WriteLE<int32_t>(file, doc.m_nDither);
    WriteLE<int32_t>(file, doc.m_nIntensity);
    WriteLE<DWORD>(file, doc.m_crMatte);
    WriteLE<int32_t>(file, doc.m_bOldBrowser);
    WriteLE<int32_t>(file, doc.m_nJpegQuality);
    WriteLE<DWORD>(file, doc.GetJpegBackground());
}

void ReadBannerFields(CFile& file, CVantoraDoc& doc) {
    using namespace ReadLimits;
    // Each call consumes 4 bytes, so the calls below must stay in file order.
    auto clamped = [&](int32_t low, int32_t high) {
        return Clamp(ReadLE<int32_t>(file), low, high);
    };
    doc.m_nWidth = clamped(kMinBannerSide, kMaxBannerSide);
    doc.m_nHeight = clamped(kMinBannerSide, kMaxBannerSide);
    doc.m_nImportTransparentIndex = ReadLE<int32_t>(file);
    doc.m_crImportColor = ReadLE<DWORD>(file);
    doc.SetImportKind(ReadLE<int32_t>(file));
    doc.m_bLoopForever = ReadLE<int32_t>(file);
    doc.m_nLoopCount = ReadLE<int32_t>(file);
    doc.m_nColors = clamped(kMinColours, kMaxColours);
    doc.m_nDither = ReadLE<int32_t>(file);
    doc.m_nIntensity = clamped(0, kMaxIntensity);
    doc.m_crMatte = ReadLE<DWORD>(file);
    doc.m_bOldBrowser = ReadLE<int32_t>(file);
    doc.m_nJpegQuality = clamped(kMinJpegQuality, kMaxJpegQuality);
    doc.SetJpegBackground(ReadLE<DWORD>(file));
}

// Version-2001 shapes carry no outline: the background's covers the banner, as the document
// fits it (less the stroke, at least 1 x 1), and its render counts as such.
void SizeBackgroundToBanner(CFile& file, CVantoraDoc& doc, CProjectReadStore& store) {
    CShapeElement* element = doc.GetBackgroundElement();
    CShapePathGear* outline = doc.GetBackgroundOutline();
    if (!element || !outline)
        return;
    // A 468 wide banner with a stroke of 2 gives an outline 466 wide; a stroke wider than the
    // banner gives 1.
    outline->m_dWidth = std::max(1.0, doc.m_nWidth - element->m_dStrokeWidth);
    outline->m_dHeight = std::max(1.0, doc.m_nHeight - element->m_dStrokeWidth);
    // The extent is checked after the resize, so it is the banner-sized outline that counts.
    CElementChunkIO::CheckRenderExtent(file, *element, store);
}

BOOL LoadVersion(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress,
                 const char* expected) {
    const ULONGLONG length = file.GetLength();
    file.SeekToBegin();
    const EProjectVersion version = ReadSignature(file, expected);
    // Kept until the frames are read. A negative offset is refused by the table reader, as it lies
    // outside the file.
    const int32_t tableOffset = ReadLE<int32_t>(file);
    ReadBannerFields(file, doc);
    // One store serves the background and all frames, so their render charges add up to a single
    // total for the file.
    CProjectReadStore store;

    TRefHolder<CObjItem> background(new CObjItem);
    ReadObjItemChunk(version, file, *background, store);
    // The background must be in the document before the 2001 step below, which fetches its element
    // and outline from there.
    doc.SetBackgroundItem(background.get());
    if (version == EProjectVersion::V2001)
        SizeBackgroundToBanner(file, doc, store);
    SetProgressByPosition(progress, file, length);

    const int32_t frameCount = ReadLE<int32_t>(file);
    // Two bounds apply: the document's frame limit and the bytes left. With 1700 bytes remaining,
    // at most 100 chunks of 17 bytes could follow.
    if (frameCount < 1 || frameCount > DocLimits::kMaxFrames ||
        uint64_t(frameCount) > file.GetRemaining() / kMinFrameChunkBytes)
        ThrowInvalidFile(file);
    for (int32_t i = 0; i < frameCount; ++i) {
        TRefHolder<CAnimFrame> frame(new CAnimFrame);
        ReadFrameChunk(version, file, *frame, store);
        // A frame joins the document only when complete, so a failure in the third leaves two.
        doc.AddFrame(frame.get());
        SetProgressByPosition(progress, file, length);
    }

    // The table comes after every object has been read, since reading it may empty the store's
    // list of the sources those objects registered.
    ReadImageTable(file, tableOffset, store.GetList(),
                   [&](size_t, size_t) { SetProgressByPosition(progress, file, length); });
    // Every item copies the pixels it needs; the store's own go with it.
    doc.BindImageSources(store.GetList());
    store.GetList().ReleaseAll();

    // Placed and rendered with its texture's pixels, now that they are bound.
    if (version == EProjectVersion::V2001)
        doc.FitBackgroundToBanner();
    doc.RenderMissingBitmaps();
    SetProgress(progress, 100);
    return TRUE;
}

} // namespace

BOOL SaveProject(CFile& file, const CVantoraDoc& doc, CQelImageIOProgress* progress) {
    file.Write(kMagic, sizeof(kMagic));
    file.Write(kVersion3002, sizeof(kVersion3002));
    // Holds the place of the table offset, which WriteImageTable fills in. It lands on byte 8,
    // where that function expects it, when the file starts at position 0.
    WriteLE<int32_t>(file, 0);
    WriteBannerFields(file, doc);
    CImageSourceListStore store;

    const CObjItem empty;
    // A missing background is written as an empty item, because the reader expects one object
    // chunk before the frame count.
    WriteObjItemChunk(file, doc.GetBackgroundItem() ? *doc.GetBackgroundItem() : empty, store);
    SetProgress(progress, 10);

    const int n = doc.GetFrameCount();
    WriteLE<int32_t>(file, n);
    for (int i = 0; i < n; ++i) {
        WriteFrameChunk(file, *doc.GetFrame(i), store);
        // Four frames report 30, 50, 70 and 90. With no frames the loop does not run, so n is
        // never a zero divisor.
        SetProgress(progress, 10 + 80 * (i + 1) / n);
    }

    CImageSourceList images;
    // The table's sources are gathered from the document itself, not from the store used while
    // writing the chunks.
    doc.CollectImageSources(images);
    WriteImageTable(file, images, [&](size_t done, size_t total) {
        // The division is whole-numbered: image 1 of 4 reports 92. The total is at least 1
        // whenever an entry has been written.
        SetProgress(progress, static_cast<int>(90 + 10 * done / total));
    });
    SetProgress(progress, 100);
    return TRUE;
}

BOOL LoadProject(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress) {
    file.SeekToBegin();
    const EProjectVersion version = ReadSignature(file, nullptr);
    // The signature was read only to choose the loader, which reads and checks it again from the
    // start.
    file.SeekToBegin();
    return version == EProjectVersion::V3002 ? LoadProject3002(file, doc, progress)
                                             : LoadProject2001(file, doc, progress);
}

BOOL LoadProject2001(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress) {
    return LoadVersion(file, doc, progress, kVersion2001);
}

BOOL LoadProject3002(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress) {
    return LoadVersion(file, doc, progress, kVersion3002);
}
