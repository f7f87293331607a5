// A small resource library for the gallery tests: tiny pictures under the numbers the presets
// and the background sheets use, installed while the fixture lives.
#pragma once

#include "dib/DibHelpers.h"
#include "model/app/VantoraApp.h"
#include "model/image/ImagePacks.h"
#include "model/image/ResourceLibrary.h"
#include "qel/imageio/QelImageIO.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gallerytest {

// A w x h 24-bit picture of one colour in the format.
inline std::vector<BYTE> Picture(LONG format, int w, int h, BYTE r, BYTE g, BYTE b) {
    DibPtr dib(CreateDibImage(w, h, 24, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = GetDibRow(dib.get(), y) + x * 3;
            p[0] = b, p[1] = g, p[2] = r;
        }
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    pack.m_pDib = dib.get();
    std::vector<BYTE> out;
    EXPECT_EQ(SaveImageToMemory(&pack, out, nullptr), QEL_OK);
    pack.m_pDib = nullptr;
    return out;
}

// Every image of the packs the presets use, and a few backgrounds of either sheet.
inline std::vector<ResourceEntry> PresetEntries() {
    std::vector<ResourceEntry> entries;
    for (int32_t n : {156, 185, 187, 188, 204, 205, 211, 216, 220, 268, 276, 295, 300, 311}) {
        const std::string pack = GetImagePackName(n);
        const bool bmp = GetImagePackFileName(pack).find(".bmp") != std::string::npos;
        entries.push_back(
            {pack, n, Picture(bmp ? QEL_FORMAT_BMP : QEL_FORMAT_JPEG, 8, 8, BYTE(n), 90, 40)});
    }
    return entries;
}

class LibraryFixture : public ::testing::Test {
protected:
    explicit LibraryFixture(std::vector<ResourceEntry> entries = PresetEntries()) {
        m_library = CResourceLibrary::FromBytes(EncodeResourceLibrary(entries));
        SetResourceLibrary(m_library.get());
        m_app.BuildGradientPresets();
    }
    ~LibraryFixture() override { SetResourceLibrary(nullptr); }

    CVantoraApp m_app;
    std::unique_ptr<CResourceLibrary> m_library;
};

} // namespace gallerytest
