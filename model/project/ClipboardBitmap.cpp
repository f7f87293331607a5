#include "model/project/ClipboardBitmap.h"

#include "dib/Compositing.h"
#include "model/element/ElementBase.h"
#include "model/object/ContentKinds.h"
#include "model/object/DefaultNames.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/project/RefHolder.h"
#include "platform/BinaryIO.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kMaskBytes = 12;

struct SDibLayout {
    BITMAPINFOHEADER header{}; // the canonical header: 40 bytes, bottom-up
    bool topDown = false;
    size_t masksAt = 0; // offset of the three colour masks (BI_BITFIELDS)
    size_t paletteAt = 0;
    size_t bitsAt = 0;
};

// Reads and checks the header against the block; false when anything does not fit, or when
// the picture passes the document's limits (then *limit names the limit).
bool ParseLayout(const BYTE* data, size_t size, SDibLayout& layout, ELimit* limit) {
    if (!data || size < kInfoHeaderBytes)
        return false;
    const DWORD headerSize = DecodeLE<DWORD>(data);
    const LONG width = DecodeLE<LONG>(data + 4);
    const LONG height = DecodeLE<LONG>(data + 8);
    const WORD bitCount = DecodeLE<WORD>(data + 14);
    const DWORD compression = DecodeLE<DWORD>(data + 16);
    const DWORD colorsUsed = DecodeLE<DWORD>(data + 32);
    if (headerSize < kInfoHeaderBytes || headerSize > size)
        return false;
    if (width < 1 || height == 0)
        return false;
    if (const ELimit passed = CheckPictureSize(width, std::abs(double(height)));
        passed != ELimit::kNone) {
        *limit = passed;
        return false;
    }
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (compression != BI_RGB)
            return false;
        break;
    case 16:
    case 32:
        if (compression != BI_RGB && compression != BI_BITFIELDS)
            return false;
        break;
    default:
        return false;
    }
    // Up to 8 bits the table holds the colours; above, an optional table may sit before the
    // rows and is passed over.
    uint64_t entries = colorsUsed;
    if (bitCount <= 8) {
        if (entries > (uint64_t(1) << bitCount))
            return false;
        if (entries == 0)
            entries = uint64_t(1) << bitCount;
    }
    // With a 40-byte header the masks follow it; the longer headers hold them at the same
    // place, inside.
    const bool masks = compression == BI_BITFIELDS;
    if (masks && size < kInfoHeaderBytes + kMaskBytes)
        return false;
    const uint64_t paletteAt =
        uint64_t(headerSize) + (masks && headerSize == kInfoHeaderBytes ? kMaskBytes : 0);
    const uint64_t bitsAt = paletteAt + entries * sizeof(RGBQUAD);
    const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
    const uint64_t stride = uint64_t(GetDibStride(width, bitCount));
    if (bitsAt > size || stride * rows > size - bitsAt)
        return false;

    BITMAPINFOHEADER& h = layout.header;
    h.biSize = kInfoHeaderBytes;
    h.biWidth = width;
    h.biHeight = static_cast<LONG>(rows);
    h.biPlanes = 1;
    h.biBitCount = bitCount;
    h.biCompression = compression;
    h.biClrUsed = bitCount <= 8 ? static_cast<DWORD>(entries) : 0;
    layout.topDown = height < 0;
    layout.masksAt = kInfoHeaderBytes;
    layout.paletteAt = static_cast<size_t>(paletteAt);
    layout.bitsAt = static_cast<size_t>(bitsAt);
    return true;
}

// The block as a DIB of our own layout (40-byte header, masks, table, bottom-up rows).
DibPtr MakeCanonical(const BYTE* data, const SDibLayout& layout) {
    const size_t total = GetDibTotalSize(&layout.header);
    if (total == 0)
        return nullptr;
    BYTE* block = new (std::nothrow) BYTE[total];
    if (!block)
        return nullptr;
    DibPtr dib(reinterpret_cast<BITMAPINFOHEADER*>(block));
    *dib = layout.header;
    BYTE* out = block + kInfoHeaderBytes;
    if (layout.header.biCompression == BI_BITFIELDS) {
        std::memcpy(out, data + layout.masksAt, kMaskBytes);
        out += kMaskBytes;
    }
    const size_t paletteBytes = GetDibPaletteSize(&layout.header);
    std::memcpy(out, data + layout.paletteAt, paletteBytes);
    const size_t stride =
        static_cast<size_t>(GetDibStride(layout.header.biWidth, layout.header.biBitCount));
    const int rows = layout.header.biHeight;
    for (int y = 0; y < rows; ++y) {
        // Stored row y of a top-down block is image row y from the top.
        const int memoryRow = layout.topDown ? rows - 1 - y : y;
        std::memcpy(GetDibImageBits(dib.get()) + size_t(memoryRow) * stride,
                    data + layout.bitsAt + size_t(y) * stride, stride);
    }
    return dib;
}

} // namespace

DibPtr ConvertClipboardDib(const BYTE* data, size_t size, ELimit* limit) {
    ELimit passed = ELimit::kNone;
    SDibLayout layout;
    const bool parsed = ParseLayout(data, size, layout, &passed);
    if (limit)
        *limit = passed;
    if (!parsed)
        return nullptr;
    DibPtr canonical = MakeCanonical(data, layout);
    if (!canonical)
        return nullptr;
    if (canonical->biBitCount == 32) {
        // The colour bytes are taken as they stand; whatever the alpha said, the paste is opaque.
        const RECT all{0, 0, canonical->biWidth, canonical->biHeight};
        DibPtr image(CreateDibImage(canonical->biWidth, canonical->biHeight, 32, 0));
        if (!image)
            return nullptr;
        std::memcpy(GetDibImageBits(image.get()), GetDibImageBits(canonical.get()),
                    size_t(GetDibStride(canonical->biWidth, 32)) * size_t(canonical->biHeight));
        SetDibAlphaRect(image.get(), all, 255);
        return image;
    }
    return DibPtr(ConvertTo32BitDib(canonical.get()));
}

CObjItem* NewPastedImageItem(DibPtr image) {
    if (!image)
        return nullptr;
    TRefHolder<CElementBase> element(NewImageElement(image.release(), 0, 0));
    TRefHolder<CDibObject> object(new CDibObject(CDibObject::kImage));
    object->SetContent(element.get());
    object->SetBitmap(element->Render(), TRUE);
    object->m_strName = NewImageObjectName();
    auto* item = new CObjItem;
    item->SetObject(object.get());
    return item;
}
