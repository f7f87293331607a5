/*
 * Moves objects and bitmaps between the clipboard and item lists. Private blocks pass through an
 * in-memory file to the block reader and writer, while foreign bitmaps are converted to an image
 * and wrapped in a new item. Nothing here adds items to a frame.
 */
#include "model/project/ClipboardTransfer.h"

#include "model/project/ClipboardBitmap.h"
#include "model/project/ClipboardFormat.h"
#include "model/project/RefHolder.h"
#include "platform/Clipboard.h"

#include <new>
#include <optional>

// Registering the same name again gives the same id, so repeated calls agree, also between running
// programs.
UINT GetVantoraClipboardFormat() {
    return RegisterClipboardFormat(kClipboardFormatName);
}

BOOL CopySelectedObjects(const CAnimFrame& frame) {
    CMemFile block;
    try {
        WriteClipboardBlock(block, frame);
    } catch (const CFileException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return GetClipboard()->SetData(GetVantoraClipboardFormat(), block.Detach());
}

BOOL IsPasteAvailable() {
    const IClipboard* clipboard = GetClipboard();
    return clipboard->IsFormatAvailable(GetVantoraClipboardFormat()) ||
           clipboard->IsFormatAvailable(CF_DIB) || clipboard->IsFormatAvailable(CF_BITMAP);
}

BOOL ReadClipboardObjects(const CVantoraDoc* doc, CObjItemList& result) {
    std::optional<std::vector<BYTE>> data = GetClipboard()->GetData(GetVantoraClipboardFormat());
    if (!data)
        return FALSE;
    CMemFile block(std::move(*data), "clipboard");
    return ReadClipboardBlock(block, doc, result);
}

BOOL PasteClipboardBitmap(CObjItemList& result) {
    IClipboard* clipboard = GetClipboard();
    if (!clipboard->Open())
        return FALSE;
    std::optional<std::vector<BYTE>> data = clipboard->GetData(CF_DIB);
    if (!data)
        data = clipboard->GetData(CF_BITMAP);
    // Closed before the conversion, so other programs are not kept waiting for the clipboard while
    // the image is built.
    clipboard->Close();
    if (!data)
        return FALSE;
    ELimit limit = ELimit::kNone;
    DibPtr image = ConvertClipboardDib(data->data(), data->size(), &limit);
    // For a malformed bitmap the limit is still kNone here; another value means the picture was
    // too large.
    if (!image) {
        ReportLimit(limit);
        return FALSE;
    }
    TRefHolder<CObjItem> item(NewPastedImageItem(std::move(image)));
    if (!item.get())
        return FALSE;
    result.AddTail(item.get());
    return TRUE;
}
