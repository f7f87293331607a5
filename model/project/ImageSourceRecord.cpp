/*
 * Converts one image source to and from its record, which describes the image but holds no pixels.
 * The kind written first decides which fields follow. Reading looks in the store before making a
 * source, so that equal records share one.
 */
#include "model/project/ImageSourceRecord.h"

#include "model/image/ResourceImages.h"
#include "model/project/FileErrors.h"
#include "model/project/PaddedString.h"
#include "platform/BinaryIO.h"

void WriteImageSource(CFile& file, const CImageSource& source) {
    WriteLE<int32_t>(file, source.GetKind());
    switch (source.GetKind()) {
    case CImageSource::kBuiltin:
        WriteLE<int32_t>(file, static_cast<const CResImageSource&>(source).GetImageNumber());
        break;
    case CImageSource::kPair: {
        const auto& pair = static_cast<const CResImageSource&>(source);
        WriteLE<int32_t>(file, pair.GetFirst());
        WriteLE<int32_t>(file, pair.GetSecond());
        break;
    }
    case CImageSource::kFile: {
        const auto& image = static_cast<const CFileImageSource&>(source);
        WriteLE<uint32_t>(file, image.GetFileSize());
        WriteLE<int64_t>(file, image.GetFileTime());
        WritePaddedString(file, image.GetPath());
        break;
    }
    // Just the kind is written, and ReadImageSource refuses such a record.
    default:
        break;
    }
}

CImageSource* ReadImageSource(CFile& file, CImageSourceList& store) {
    CImageSource* source = nullptr;
    switch (ReadLE<int32_t>(file)) {
    case CImageSource::kBuiltin: {
        const int32_t number = ReadLE<int32_t>(file);
        // The store is asked first, then the image packs. A source already in the store is used as
        // it is.
        source = store.FindResource(number);
        if (!source)
            source = CreateResImageSource(number);
        // Missing packs must not make the project unreadable: the image stays empty.
        if (!source)
            source = new CResImageSource(number);
        break;
    }
    case CImageSource::kPair: {
        const int32_t first = ReadLE<int32_t>(file);
        const int32_t second = ReadLE<int32_t>(file);
        source = store.FindPair(first, second);
        if (!source)
            source = new CResImageSource(first, second);
        break;
    }
    case CImageSource::kFile: {
        const uint32_t size = ReadLE<uint32_t>(file);
        const int64_t time = ReadLE<int64_t>(file);
        std::string path = ReadPaddedString(file);
        // The record holds size before time, but the lookup and the constructor take time first.
        source = store.FindFile(time, size, path);
        // The path is moved from only when the lookup, which needs it, has failed.
        if (!source)
            source = new CFileImageSource(time, size, std::move(path));
        break;
    }
    default:
        ThrowInvalidFile(file);
    }
    // The default case throws, so the source is not null here.
    store.AddUnique(source);
    return source;
}
