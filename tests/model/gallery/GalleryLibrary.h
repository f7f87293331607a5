// A small resource library for the gallery tests: tiny pictures under the numbers the presets
// and the background sheets use, installed while the fixture lives.
#pragma once

#include "common/TestPictures.h"
#include "model/app/VantoraApp.h"
#include "model/image/ImagePacks.h"

#include <gtest/gtest.h>

#include <vector>

namespace gallerytest {

using testpictures::Picture;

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
    explicit LibraryFixture(const std::vector<ResourceEntry>& entries = PresetEntries())
        : m_library(entries) {
        m_app.BuildGradientPresets();
    }

    CVantoraApp m_app;
    testpictures::CInstalledLibrary m_library;
};

} // namespace gallerytest
