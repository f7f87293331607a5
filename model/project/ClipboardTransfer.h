// Copy and paste of objects through the platform clipboard: the private block under the
// format registered with the program's title, and bitmaps from other programs.
#pragma once

#include "model/object/ObjItemList.h"
#include "platform/WinTypes.h"

class CAnimFrame;
class CVantoraDoc;

// The name the private format is registered under: the program's title.
constexpr const char* kClipboardFormatName = "Morlenta Vantora";

// The private format's id for this run.
UINT GetVantoraClipboardFormat();

// Puts the block of the frame's selected items on the clipboard; FALSE when the clipboard
// does not take it. The frame does not change.
BOOL CopySelectedObjects(const CAnimFrame& frame);

// The private format, a device-independent or a device-dependent bitmap is offered.
BOOL IsPasteAvailable();

// Reads the private block offered on the clipboard into new items appended to the result
// (see ReadClipboardBlock); FALSE, with the result as it was, without one or for a block that
// does not read. Like the bitmap below, the items join a frame only once CanAddObjects
// (model/limits/DocLimitChecks.h) allows them.
BOOL ReadClipboardObjects(const CVantoraDoc* doc, CObjItemList& result);

// Makes one image object at (0, 0) from the bitmap offered on the clipboard (the
// device-independent one first) and appends it to the result; FALSE when the clipboard cannot
// be opened, offers neither, or the bitmap is malformed, or passes the document's limits (that
// limit shown in a message box).
BOOL PasteClipboardBitmap(CObjItemList& result);
