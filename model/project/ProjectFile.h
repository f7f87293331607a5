// The project file (.vtb), little-endian:
//
//   "VTB#", version "3002" (read also: "2001"), int32 image-table offset, int32 banner width,
//   height, import transparent index, import colour, import kind, loop forever, loop count,
//   colours, dither, intensity, matte colour, old-browser mode, JPEG quality, JPEG background
//   colour; the banner background's "Obj#"; int32 frame count and the "Frm#" chunks in display
//   order; the image table (ImageTable.h) where the offset points.
//
// Objects are stored by their model data; every drawable is rendered again after reading.
#pragma once

#include "platform/File.h"

class CQelImageIOProgress;
class CVantoraDoc;

// Writes the whole document in version "3002" and returns TRUE. Progress (optional) goes to
// 10 after the background, 10 + 80 (i + 1) / n after frame i of n, 90 + 10 (i + 1) / m after
// image i of m, then 100. Write errors raise file exceptions.
BOOL SaveProject(CFile& file, const CVantoraDoc& doc, CQelImageIOProgress* progress);

// Reads a project of either version into the emptied document and returns TRUE; anything
// else raises the invalid-file exception: another magic (the clipboard's "VTB " too) or
// version, a short read, a wrong tag, a count, length or offset the file cannot hold, a
// malformed record, fewer than one frame, or frames, objects or pictures beyond the document's
// limits (model/limits/DocLimits.h); everything within them reads. Banner size and export
// settings are clamped to the editor's ranges. Progress goes by position, then to 100. After a
// failure the document holds what was read so far; the caller starts a fresh banner.
BOOL LoadProject(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress);
// The same for one version each; they check it.
BOOL LoadProject2001(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress);
BOOL LoadProject3002(CFile& file, CVantoraDoc& doc, CQelImageIOProgress* progress);
