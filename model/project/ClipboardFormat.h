// The private clipboard block that carries objects between frames, documents and running
// programs, little-endian:
//
//   "VTB ", version "3001", int32 image-table offset, int32 object count, the objects' "Obj#"
//   chunks bottom first, then the image table (ImageTable.h) of the image files they use.
//
// The element chunks inside are those of project version 3002, whatever the block's version
// says, and are read as such.
#pragma once

#include "model/object/ObjItemList.h"
#include "platform/File.h"

class CAnimFrame;
class CVantoraDoc;

// Writes the block of the frame's selected items, in the frame's stacking order. The count
// written is that of the items written, so that a selection holding an item the frame no
// longer shows still gives a block that reads back.
void WriteClipboardBlock(CFile& file, const CAnimFrame& frame);

// Reads a block into new items appended to the result, each with a reference and a new
// default name, rendered. Image files the document already uses (doc may be null) are shared
// with it and their pixels are not read; the others come with the block's pixels. FALSE, with
// the result as it was, when the block is not one (magic, version), is short or malformed in
// its objects or its image table: a partly read paste is never offered.
BOOL ReadClipboardBlock(CFile& file, const CVantoraDoc* doc, CObjItemList& result);
