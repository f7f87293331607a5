// The image-source record: int32 kind, then for kind 1 the image number (int32), for kind 2
// the two values (int32, int32), for kind 3 the file size (int32), the file time (8 bytes) and
// the path (padded string). Another kind has nothing behind it and is refused on reading.
#pragma once

#include "model/image/ImageSourceList.h"
#include "platform/File.h"

void WriteImageSource(CFile& file, const CImageSource& source);

// Reads a record and returns the store's source for it, made and added to the store when the
// store has none; the result carries no reference of its own for the caller. A built-in image
// that cannot be made from the image packs gives a source without pixels. Raises the
// invalid-file exception on a short read or another kind.
CImageSource* ReadImageSource(CFile& file, CImageSourceList& store);
