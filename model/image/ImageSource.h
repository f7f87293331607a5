// Image sources: reference-counted records owning a 32-bit image that objects share by
// reference (image fills, patterns, textures), saying where the image came from so the project
// file stores it once.
#pragma once

#include "dib/DibHelpers.h"
#include "model/base/RefObject.h"
#include "platform/WinTypes.h"

#include <string>

class CImageSource : public CRefObject {
public:
    enum Kind : int32_t { kBuiltin = 1, kPair = 2, kFile = 3 };

    ~CImageSource() override;

    int GetKind() const { return m_nKind; }
    // The 32-bit pixels, owned by the source; may be null.
    BITMAPINFOHEADER* GetImage() const { return m_pImage; }
    // Takes ownership of image, freeing the one held before.
    void SetImage(BITMAPINFOHEADER* image);
    // Hands the image to the caller; the source keeps none.
    BITMAPINFOHEADER* DetachImage() {
        BITMAPINFOHEADER* image = m_pImage;
        m_pImage = nullptr;
        return image;
    }

protected:
    explicit CImageSource(int kind) : m_nKind(kind) {}

    BITMAPINFOHEADER* m_pImage = nullptr;
    int32_t m_nKind;
};

// Kind 1: a built-in image of the resource packs; kind 2: a pair of numbers that only old
// project files hold, never with pixels.
class CResImageSource : public CImageSource {
public:
    explicit CResImageSource(int32_t imageNumber);
    CResImageSource(int32_t first, int32_t second);

    int32_t GetImageNumber() const { return m_nFirst; }
    int32_t GetFirst() const { return m_nFirst; }
    int32_t GetSecond() const { return m_nSecond; }

private:
    int32_t m_nFirst = 0;
    int32_t m_nSecond = -1;
};

// Kind 3: an image file, identified by its modification time, size and path.
class CFileImageSource : public CImageSource {
public:
    CFileImageSource(int64_t fileTime, uint32_t size, std::string path);

    int64_t GetFileTime() const { return m_nFileTime; }
    uint32_t GetFileSize() const { return m_nSize; }
    std::string GetPath() const { return m_strPath; }
    // Same time and size, and paths equal case-sensitively.
    bool IsSameFile(int64_t fileTime, uint32_t size, const std::string& path) const {
        return m_nFileTime == fileTime && m_nSize == size && m_strPath == path;
    }

private:
    int64_t m_nFileTime;
    uint32_t m_nSize;
    std::string m_strPath;
};
