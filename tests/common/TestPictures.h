// Pictures and resource libraries made in memory for the tests: an image encoded in one of the
// image library's formats, and a library of such pictures installed while its holder lives.
#pragma once

#include "dib/DibHelpers.h"
#include "model/image/ResourceLibrary.h"
#include "qel/imageio/QelImageIO.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testpictures {

// The DIB encoded in the format. A refusal throws, which GoogleTest reports as the test's failure
// and QtTest as an unhandled exception: an empty picture in a fixture or a data row would only
// show up later as some unrelated failure.
inline std::vector<BYTE> EncodeDib(LONG format, BITMAPINFOHEADER* dib) {
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    pack.m_pDib = dib;
    std::vector<BYTE> out;
    const QELRESULT result = SaveImageToMemory(&pack, out, nullptr);
    pack.m_pDib = nullptr; // the caller keeps the DIB
    if (result != QEL_OK || out.empty())
        throw std::runtime_error("the test picture could not be encoded in format " +
                                 std::to_string(format) + " (error " + std::to_string(result) +
                                 ")");
    return out;
}

// A w x h 24-bit picture whose pixel (x, y) is colour(x, y) as {r, g, b}, encoded in the format.
template <class Colour> std::vector<BYTE> EncodePicture(LONG format, int w, int h, Colour colour) {
    DibPtr dib(CreateDibImage(w, h, 24, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto [r, g, b] = colour(x, y);
            BYTE* p = GetDibRow(dib.get(), y) + x * 3;
            p[0] = BYTE(b), p[1] = BYTE(g), p[2] = BYTE(r);
        }
    return EncodeDib(format, dib.get());
}

// A w x h 24-bit picture of one colour, encoded in the format.
inline std::vector<BYTE> Picture(LONG format, int w, int h, BYTE r, BYTE g, BYTE b) {
    return EncodePicture(format, w, h, [=](int, int) { return std::array<BYTE, 3>{r, g, b}; });
}

// Installs a resource library of the entries while it lives.
class CInstalledLibrary {
public:
    explicit CInstalledLibrary(const std::vector<ResourceEntry>& entries)
        : CInstalledLibrary(CResourceLibrary::FromBytes(EncodeResourceLibrary(entries))) {}
    explicit CInstalledLibrary(std::unique_ptr<CResourceLibrary> library)
        : m_library(std::move(library)) {
        SetResourceLibrary(m_library.get());
    }
    ~CInstalledLibrary() { SetResourceLibrary(nullptr); }
    CInstalledLibrary(const CInstalledLibrary&) = delete;
    CInstalledLibrary& operator=(const CInstalledLibrary&) = delete;

    bool Installed() const { return m_library != nullptr; }

private:
    std::unique_ptr<CResourceLibrary> m_library;
};

} // namespace testpictures
