// A store for the paint record tests: writes and reads image-source records in the project
// file's layout and shares one source per distinct record, as the file reader's store does.
#pragma once

#include "model/image/ImageSourceList.h"
#include "model/image/ImageSourceStore.h"
#include "platform/BinaryIO.h"

#include <string>

// A record is a 32-bit kind followed by the fields of that kind, and the reader must consume them
// in the order the writer puts them. Reading looks in the list before creating a source, so
// records with equal fields give the same pointer.
class CFakeImageSourceStore : public CImageSourceStore {
public:
    void WriteImageSource(CFile& file, const CImageSource& source) override {
        WriteLE<int32_t>(file, source.GetKind());
        if (source.GetKind() == CImageSource::kBuiltin) {
            // The casts are unchecked and rely on GetKind to match the real class of the source.
            WriteLE<int32_t>(file, static_cast<const CResImageSource&>(source).GetImageNumber());
        } else if (source.GetKind() == CImageSource::kPair) {
            const auto& pair = static_cast<const CResImageSource&>(source);
            WriteLE<int32_t>(file, pair.GetFirst());
            WriteLE<int32_t>(file, pair.GetSecond());
        } else if (source.GetKind() == CImageSource::kFile) {
            const auto& f = static_cast<const CFileImageSource&>(source);
            const std::string path = f.GetPath();
            WriteLE<uint32_t>(file, f.GetFileSize());
            WriteLE<int64_t>(file, f.GetFileTime());
            WriteLE<uint16_t>(file, static_cast<uint16_t>(path.size()));
            file.Write(path.data(), static_cast<UINT>(path.size()));
            // Paths are padded to an even length, though the stored length stays unpadded: the 9
            // characters of "/same.jpg" take 10 bytes.
            if (path.size() % 2)
                WriteLE<BYTE>(file, 0);
        }
    }

    CImageSource* ReadImageSource(CFile& file) override {
        // Counted before anything is read, so calls that fail count too.
        ++reads;
        const int32_t kind = ReadLE<int32_t>(file);
        CImageSource* source = nullptr;
        if (kind == CImageSource::kBuiltin) {
            const int32_t number = ReadLE<int32_t>(file);
            // The number has already been consumed here, so refusing leaves the file just after
            // the record.
            if (refuseBuiltin)
                return nullptr;
            source = list.FindResource(number);
            if (!source)
                source = new CResImageSource(number);
        } else if (kind == CImageSource::kPair) {
            const int32_t first = ReadLE<int32_t>(file), second = ReadLE<int32_t>(file);
            source = list.FindPair(first, second);
            if (!source)
                source = new CResImageSource(first, second);
        } else if (kind == CImageSource::kFile) {
            const uint32_t size = ReadLE<uint32_t>(file);
            const int64_t time = ReadLE<int64_t>(file);
            std::string path(ReadLE<uint16_t>(file), '\0');
            ReadExact(file, path.data(), static_cast<UINT>(path.size()));
            if (path.size() % 2)
                file.Seek(1, CFile::current);
            source = list.FindFile(time, size, path);
            if (!source)
                source = new CFileImageSource(time, size, path);
        } else {
            // This throws, so an unknown kind never reaches AddUnique with a null source.
            AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
        }
        // A source found in the list passes through here as well and must not be entered twice.
        list.AddUnique(source);
        return source;
    }

    CImageSourceList list;
    int reads = 0;
    bool refuseBuiltin = false; // built-in images yield no source, as when the packs are missing
};
