#include "model/project/BitmapChunk.h"

#include "dib/Compositing.h"
#include "model/project/FileErrors.h"
#include "model/project/PackBits.h"
#include "platform/BinaryIO.h"

#include <cstring>
#include <vector>

namespace {

constexpr char kTag[4] = {'B', 'm', 'p', '#'};
// Byte of each plane within a blue-green-red-alpha pixel: red, green, blue, alpha.
constexpr int kPlaneOffsets[4] = {2, 1, 0, 3};

struct ChunkHeader {
    ULONGLONG end = 0; // position right after the chunk
    ULONGLONG codedBytes = 0;
};

// Reads tag and length; the length must cover width and height and stay inside the file.
ChunkHeader ReadChunkHeader(CFile& file) {
    char tag[4];
    ReadExact(file, tag, sizeof(tag));
    if (std::memcmp(tag, kTag, sizeof(tag)) != 0)
        ThrowInvalidFile(file);
    const int32_t length = ReadLE<int32_t>(file);
    const ULONGLONG start = file.GetPosition();
    const ULONGLONG fileLength = file.GetLength();
    if (length < 8 || start > fileLength || uint64_t(length) > fileLength - start)
        ThrowInvalidFile(file);
    return {start + uint64_t(length), uint64_t(length) - 8};
}

} // namespace

void WriteBitmapChunk(CFile& file, const BITMAPINFOHEADER* image) {
    if (!image)
        return;
    DibPtr converted;
    if (image->biBitCount != 32 || image->biCompression != BI_RGB) {
        converted.reset(ConvertTo32BitDib(image));
        if (!converted)
            AfxThrowFileException(CFileException::genericException, -1, file.GetFilePath());
        image = converted.get();
    }
    const int width = image->biWidth;
    const int64_t rows = image->biHeight < 0 ? -int64_t(image->biHeight) : image->biHeight;
    // Readers refuse such a chunk, and with it the whole file: fail the write instead.
    if (width < 1 || rows < 1 || CheckPictureSize(width, double(rows)) != ELimit::kNone)
        AfxThrowFileException(CFileException::genericException, -1, file.GetFilePath());
    const int height = static_cast<int>(rows);
    const size_t stride = static_cast<size_t>(GetDibStride(width, 32));
    const BYTE* bits = GetDibImageBits(image);

    file.Write(kTag, sizeof(kTag));
    const ULONGLONG lengthPos = file.GetPosition();
    WriteLE<int32_t>(file, 0);
    WriteLE<int32_t>(file, width);
    WriteLE<int32_t>(file, height);

    std::vector<BYTE> coded(2 * static_cast<size_t>(width > 0 ? width : 0) + 2);
    for (int offset : kPlaneOffsets) {
        for (int y = 0; y < height; ++y) {
            // Rows are stored bottom-up unless the height is negative.
            const size_t memoryRow = image->biHeight < 0 ? size_t(y) : size_t(height - 1 - y);
            const size_t n = EncodePackBitsRow(bits + memoryRow * stride + offset, 32,
                                               static_cast<size_t>(width), coded.data());
            file.Write(coded.data(), static_cast<UINT>(n));
        }
    }

    const ULONGLONG end = file.GetPosition();
    const int32_t length = CheckedFilePosition(file, end - lengthPos - 4);
    file.Seek(static_cast<LONGLONG>(lengthPos), CFile::begin);
    WriteLE<int32_t>(file, length);
    file.Seek(static_cast<LONGLONG>(end), CFile::begin);
}

DibPtr ReadBitmapChunk(CFile& file) {
    const ChunkHeader header = ReadChunkHeader(file);
    const int32_t width = ReadLE<int32_t>(file);
    const int32_t height = ReadLE<int32_t>(file);
    if (width < 1 || height < 1 || CheckPictureSize(width, height) != ELimit::kNone)
        ThrowInvalidFile(file);
    // Every row of every plane needs at least one two-byte run per 128 samples: a length that
    // cannot hold them is a lie, refused before anything is allocated.
    const uint64_t runsPerRow = (uint64_t(width) + 127) / 128;
    if (header.codedBytes / 2 / 4 / uint64_t(height) < runsPerRow)
        ThrowInvalidFile(file);

    DibPtr image(CreateDibImage(width, height, 32, 0));
    if (!image)
        return nullptr;
    BYTE* top = GetDibRow(image.get(), 0);
    for (int offset : kPlaneOffsets) {
        const ULONGLONG position = file.GetPosition();
        DecodePackBitsPlane(file, width, height, 4, top + offset, header.end - position);
    }
    file.Seek(static_cast<LONGLONG>(header.end), CFile::begin);
    return image;
}

void SkipBitmapChunk(CFile& file) {
    const ChunkHeader header = ReadChunkHeader(file);
    file.Seek(static_cast<LONGLONG>(header.end), CFile::begin);
}
