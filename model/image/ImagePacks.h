// The built-in image packs: the resource type of each pack, the image numbers (resource ids) it
// holds and the name of the temporary file its images are extracted to.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <string>
#include <vector>

struct ImagePackInfo {
    const char* name; // resource type
    int32_t first;    // image numbers first..last
    int32_t last;
    int32_t missing;      // a number inside the range that the pack lacks, or 0
    const char* fileName; // temporary file name
};

// In the order in which GetImagePackName searches them.
inline constexpr std::array<ImagePackInfo, 6> kImagePacks = {{
    {"BIN_PATTERN1", 280, 325, 0, "pattern001.jpg"},
    {"BIN_PATTERN2", 326, 355, 0, "pattern002.bmp"},
    {"BIN_TEXTURES1", 200, 247, 203, "texture001.jpg"},
    {"BIN_TEXTURES2", 248, 279, 0, "texture002.jpg"},
    {"BIN_BACKGROUND", 152, 197, 195, "background001.jpg"},
    {"BIN_BACKGROUND2", 356, 406, 0, "background002.jpg"},
}};

constexpr bool PackHolds(const ImagePackInfo& pack, int32_t number) {
    return number >= pack.first && number <= pack.last && number != pack.missing;
}

// The pack whose table holds the number; empty when none does.
std::string GetImagePackName(int32_t number);
// The temporary file name of the pack; empty for any other name.
std::string GetImagePackFileName(const std::string& packName);
// 0 for a number of "BIN_BACKGROUND", 1 for one of "BIN_BACKGROUND2", else -1.
int GetBackgroundSheet(int32_t number);
// The images of background sheet 0 ("BIN_BACKGROUND": 152-194, 196, 197) or 1
// ("BIN_BACKGROUND2": 356-406) in the order the galleries show them; empty for another sheet.
std::vector<int32_t> GetBackgroundSheetIds(int sheet);
// The pack of background sheet 0 or 1; empty for another sheet.
std::string GetBackgroundSheetPackName(int sheet);
