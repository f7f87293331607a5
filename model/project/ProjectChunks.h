// The frame, object and drawable chunks of the project file, little-endian:
//
//   "Frm#": uint8 control byte, uint8 transparent index, uint16 delay, uint32 reserved,
//           uint8 descriptor byte, int32 object count, that many "Obj#" chunks bottom to top
//   "Obj#": int32 width, height, x, y, transparency, then the drawable's "Dib#"
//   "Dib#": int32 stored value, padded name, int32 shadow style, distance, angle, drop size,
//           drop spread, glow size, glow spread, glow range, uint8 shadow transparency, int32
//           drop colour, glow colour, keep ratio, kind, then the content's element chunk (kind 1
//           shape, kind 3 image; ElementChunkIO.h)
//
// The two versions differ only in the element chunks. Readers take the store of the file being
// read; every image-source record goes through it, so every object naming the same image
// shares one source, and every object's render is charged to its budget.
#pragma once

#include "model/image/ImageSourceStore.h"
#include "model/project/ElementChunkIO.h"
#include "model/project/ProjectReadStore.h"
#include "platform/File.h"

class CAnimFrame;
class CDibObject;
class CObjItem;

// Smallest chunks, which bound the counts a reader accepts by the bytes left.
constexpr ULONGLONG kMinFrameChunkBytes = 17;
constexpr ULONGLONG kMinObjItemChunkBytes = 83;

// The selection is not written.
void WriteFrameChunk(CFile& file, const CAnimFrame& frame, CImageSourceStore& store);
void WriteObjItemChunk(CFile& file, const CObjItem& item, CImageSourceStore& store);
// The kind written is that of the content element; a drawable without one keeps a kind other
// than 1 and 3, and is written with kind 0 otherwise, so that no reader expects a chunk that
// is not there.
void WriteDibObjectChunk(CFile& file, const CDibObject& object, CImageSourceStore& store);

// Readers fill the object given; the records they make are linked to it only once read in
// full, and released when the read fails. All raise the invalid-file exception on a short
// read, a wrong tag, a count the file cannot hold, or a malformed element chunk (see
// CElementChunkIO). Values that drive allocations are clamped to the editor's ranges: item
// transparency 0..255, shadow and glow size 0..25 and spread 0..100, distance -2000..2000; a
// glow range outside 1..100 reads as 50.
void ReadFrameChunk(CFile& file, CAnimFrame& frame, CProjectReadStore& store);
void ReadFrameChunk2001(CFile& file, CAnimFrame& frame, CProjectReadStore& store);
void ReadFrameChunk(EProjectVersion version, CFile& file, CAnimFrame& frame,
                    CProjectReadStore& store);
// Also the object reader of the clipboard block (version 3002 chunks).
void ReadObjItemChunk(CFile& file, CObjItem& item, CProjectReadStore& store);
// A shape read from a version-2001 "Fix#" chunk has no outline: it gets a rectangle of the
// item's size at the item's position, so that it shows, saves and copies as a shape.
void ReadObjItemChunk2001(CFile& file, CObjItem& item, CProjectReadStore& store);
void ReadObjItemChunk(EProjectVersion version, CFile& file, CObjItem& item,
                      CProjectReadStore& store);
// A kind other than 1 and 3 has no content chunk: the drawable is left without content.
void ReadDibObjectChunk(CFile& file, CDibObject& object, CProjectReadStore& store);
void ReadDibObjectChunk2001(CFile& file, CDibObject& object, CProjectReadStore& store);
void ReadDibObjectChunk(EProjectVersion version, CFile& file, CDibObject& object,
                        CProjectReadStore& store);
