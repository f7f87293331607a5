// The image-source records of one file being written or read. A record names a shared image
// source (a built-in image by number, a pair of numbers, or an image file by time, size and
// path); the store that reads them hands every record naming the same image the same source.
#pragma once

#include "model/image/ImageSource.h"
#include "platform/File.h"

class CImageSourceStore {
public:
    virtual ~CImageSourceStore() = default;

    // Writes the record of the source: its kind, then the fields of that kind.
    virtual void WriteImageSource(CFile& file, const CImageSource& source) = 0;
    // Reads one record and returns the shared source it names, made and kept by the store the
    // first time it is met. The result carries no reference for the caller: whoever keeps it
    // adds one. Raises the invalid-file exception on a short read or an unknown kind; null when
    // the source cannot be made.
    virtual CImageSource* ReadImageSource(CFile& file) = 0;
};
