#include "dib/DibHelpers.h"
#include "fuzz/FuzzTarget.h"
#include "model/project/BitmapChunk.h"
#include "model/project/ImageTable.h"
#include "platform/BinaryIO.h"

#include <cstring>

// A project file or clipboard block seen from its image table, whose position it keeps at
// offset 8. A malformed table raises the invalid-file error and leaves the store empty; an
// accepted one gives sources with well-formed 32-bit images, which are written again and must
// read back the same.
VANTORA_FUZZ_TARGET(image_table) {
    CMemFile file(data, size, "fuzz.vtb");
    CImageSourceList store;
    try {
        file.Seek(static_cast<LONGLONG>(kImageTableOffsetField), CFile::begin);
        ReadImageTable(file, ReadLE<int32_t>(file), store);
    } catch (const CFileException& e) {
        FUZZ_CHECK(e.m_cause == CFileException::invalidFile);
        FUZZ_CHECK(e.m_strFileName == "fuzz.vtb");
        return 0;
    }
    uint64_t pixels = 0;
    for (const CImageSource* source : store) {
        const BITMAPINFOHEADER* image = source->GetImage();
        FUZZ_CHECK(image);
        FUZZ_CHECK(image->biBitCount == 32 && image->biCompression == BI_RGB);
        FUZZ_CHECK(image->biWidth >= 1 && image->biWidth <= kMaxBitmapSide);
        FUZZ_CHECK(image->biHeight >= 1 && image->biHeight <= kMaxBitmapSide);
        pixels += uint64_t(image->biWidth) * uint64_t(image->biHeight);
    }
    if (store.empty() || pixels > (1u << 20))
        return 0;

    CMemFile out;
    const BYTE header[12] = {};
    out.Write(header, sizeof(header));
    WriteImageTable(out, store);
    CMemFile in(out.Detach(), "again.vtb");
    CImageSourceList again;
    in.Seek(static_cast<LONGLONG>(kImageTableOffsetField), CFile::begin);
    ReadImageTable(in, ReadLE<int32_t>(in), again);
    // Only the image files are written again.
    size_t files = 0;
    for (const CImageSource* source : store)
        files += source->GetKind() == CImageSource::kFile ? 1 : 0;
    FUZZ_CHECK(again.size() == files);
    auto next = again.begin();
    for (const CImageSource* source : store) {
        if (source->GetKind() != CImageSource::kFile)
            continue;
        const BITMAPINFOHEADER* a = source->GetImage();
        const BITMAPINFOHEADER* b = (*next++)->GetImage();
        FUZZ_CHECK(b && a->biWidth == b->biWidth && a->biHeight == b->biHeight);
        FUZZ_CHECK(std::memcmp(GetDibImageBits(a), GetDibImageBits(b),
                               size_t(a->biWidth) * 4 * size_t(a->biHeight)) == 0);
    }
    return 0;
}
