// The image table at the end of a project file or clipboard block: int32 count n, n int32
// absolute entry positions, and at each position the image-source record of an image file
// followed by the "Bmp#" chunk of its pixels. The container keeps the table's position at
// offset 8.
#pragma once

#include "dib/DibHelpers.h"
#include "model/image/ImageSourceList.h"
#include "platform/File.h"

#include <functional>
#include <vector>

constexpr ULONGLONG kImageTableOffsetField = 8;

// Told after each entry written or read: entries done, entries in the table.
using ImageTableProgress = std::function<void(size_t done, size_t total)>;

// Writes the table at the file's position and fills in the container's table-offset field.
// One entry for each image file of the list that has pixels, in list order: an image file
// without pixels has no chunk to write, and its objects read back without pixels as they were.
void WriteImageTable(CFile& file, const CImageSourceList& sources,
                     const ImageTableProgress& progress = {});

// The entries of a table, read in order. The table, its count and every entry position must lie
// inside the file, the count must fit in the bytes that follow it, and each entry must start at
// or after the end of the one read before (entries never overlap, so nothing is decoded twice);
// anything else raises the invalid-file exception.
class CImageTableReader {
public:
    CImageTableReader(CFile& file, LONGLONG tableOffset);

    // Entries in the table; 0 when the stored count is below 1.
    size_t GetCount() const { return m_offsets.size(); }
    // Goes to the next entry and reads its image-source record through the store.
    CImageSource* ReadSource(CImageSourceList& store);
    // The pixels of the entry whose record was just read; null when they cannot be allocated.
    DibPtr ReadBitmap();
    // Passes over the pixels of the entry whose record was just read.
    void SkipBitmap();

private:
    CFile& m_file;
    std::vector<ULONGLONG> m_offsets;
    size_t m_nNext = 0;
    ULONGLONG m_nEntryEnd = 0;
};

// Reads the table of a project file into the store. With entries, the store is emptied first
// (the objects read before keep their own references) and then holds one source with pixels per
// entry. Raises the invalid-file exception, with the store emptied, when the table is malformed
// or an entry cannot be read or allocated. With no entries the store is left as it was.
void ReadImageTable(CFile& file, LONGLONG tableOffset, CImageSourceList& store,
                    const ImageTableProgress& progress = {});
