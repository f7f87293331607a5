/*
 * Writes and reads the table of image files: a count, one offset per entry, then the entries, each
 * a source record followed by its bitmap chunk. Offsets are unknown until an entry is reached, so
 * the writer reserves the fields and fills them in as it goes. The reader loads and checks the
 * offsets at once, then visits the entries in order, ReadSource first and then ReadBitmap or
 * SkipBitmap.
 */
#include "model/project/ImageTable.h"

#include "model/project/BitmapChunk.h"
#include "model/project/FileErrors.h"
#include "model/project/ImageSourceRecord.h"
#include "platform/BinaryIO.h"

namespace {

// Writes the position into an earlier field and returns to it, so it must be where writing is to
// go on. The range check comes first, so an oversized position leaves the field unchanged.
void WritePositionAt(CFile& file, ULONGLONG field, ULONGLONG position) {
    const int32_t value = CheckedFilePosition(file, position);
    file.Seek(static_cast<LONGLONG>(field), CFile::begin);
    WriteLE<int32_t>(file, value);
    file.Seek(static_cast<LONGLONG>(position), CFile::begin);
}

} // namespace

void WriteImageTable(CFile& file, const CImageSourceList& sources,
                     const ImageTableProgress& progress) {
    std::vector<const CImageSource*> entries;
    // Sources without pixels are left out, because an entry must have a bitmap chunk.
    for (const CImageSource* source : sources)
        if (source->GetKind() == CImageSource::kFile && source->GetImage())
            entries.push_back(source);

    WritePositionAt(file, kImageTableOffsetField, file.GetPosition());
    WriteLE<int32_t>(file, static_cast<int32_t>(entries.size()));
    // For two entries and a table at 100, the count is at 100, the offset fields at 104 and 108,
    // and the first entry at 112.
    const ULONGLONG firstField = file.GetPosition();
    for (size_t i = 0; i < entries.size(); ++i)
        WriteLE<int32_t>(file, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        WritePositionAt(file, firstField + 4 * i, file.GetPosition());
        WriteImageSource(file, *entries[i]);
        WriteBitmapChunk(file, entries[i]->GetImage());
        if (progress)
            progress(i + 1, entries.size());
    }
}

CImageTableReader::CImageTableReader(CFile& file, LONGLONG tableOffset) : m_file(file) {
    const ULONGLONG length = file.GetLength();
    if (tableOffset < 0 || static_cast<ULONGLONG>(tableOffset) >= length)
        ThrowInvalidFile(file);
    file.Seek(tableOffset, CFile::begin);
    const int32_t count = ReadLE<int32_t>(file);
    if (count < 1)
        return;
    // Checked before the allocation: with 16 bytes left, a count of 4 passes and 5 is refused.
    if (static_cast<ULONGLONG>(count) > file.GetRemaining() / 4)
        ThrowInvalidFile(file);
    std::vector<BYTE> fields(size_t(count) * 4);
    ReadExact(file, fields.data(), static_cast<UINT>(fields.size()));
    m_offsets.reserve(size_t(count));
    for (size_t i = 0; i < fields.size(); i += 4) {
        const int32_t offset = DecodeLE<int32_t>(&fields[i]);
        if (offset < 0 || static_cast<ULONGLONG>(offset) >= length)
            ThrowInvalidFile(file);
        m_offsets.push_back(static_cast<ULONGLONG>(offset));
    }
}

CImageSource* CImageTableReader::ReadSource(CImageSourceList& store) {
    // Entries must not run backwards or overlap: after one that ended at 300, an offset of 280 is
    // refused and 300 is accepted.
    if (m_nNext >= m_offsets.size() || m_offsets[m_nNext] < m_nEntryEnd)
        ThrowInvalidFile(m_file);
    m_file.Seek(static_cast<LONGLONG>(m_offsets[m_nNext++]), CFile::begin);
    CImageSource* source = ReadImageSource(m_file, store);
    m_nEntryEnd = m_file.GetPosition();
    return source;
}

DibPtr CImageTableReader::ReadBitmap() {
    DibPtr image = ReadBitmapChunk(m_file);
    m_nEntryEnd = m_file.GetPosition();
    // A null image is passed on, and the caller decides that the table is invalid.
    return image;
}

void CImageTableReader::SkipBitmap() {
    SkipBitmapChunk(m_file);
    m_nEntryEnd = m_file.GetPosition();
}

void ReadImageTable(CFile& file, LONGLONG tableOffset, CImageSourceList& store,
                    const ImageTableProgress& progress) {
    try {
        CImageTableReader reader(file, tableOffset);
        const size_t count = reader.GetCount();
        if (count == 0)
            return;
        // Reached only for a table with entries; an empty one leaves the store as it was.
        store.ReleaseAll();
        size_t read = 0;
        for (; read < count; ++read) {
            CImageSource* source = reader.ReadSource(store);
            if (!source)
                break;
            DibPtr image = reader.ReadBitmap();
            if (!image)
                break;
            source->SetImage(image.release());
            store.AddUnique(source);
            if (progress)
                progress(read + 1, count);
        }
        if (read < count)
            ThrowInvalidFile(file);
    } catch (const CFileException&) {
        // A file error, also one raised by the reader's constructor, empties the store, so no
        // half-read table remains.
        store.ReleaseAll();
        throw;
    }
}
