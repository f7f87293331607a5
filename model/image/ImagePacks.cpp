/*
 * Answers questions about built-in images by scanning kImagePacks. Background sheets 0 and 1 are
 * reached by position, as entries 4 and 5, so reordering the table would break them.
 */
#include "model/image/ImagePacks.h"

std::string GetImagePackName(int32_t number) {
    for (const ImagePackInfo& pack : kImagePacks)
        if (PackHolds(pack, number))
            return pack.name;
    return {};
}

std::string GetImagePackFileName(const std::string& packName) {
    for (const ImagePackInfo& pack : kImagePacks)
        if (packName == pack.name)
            return pack.fileName;
    return {};
}

int GetBackgroundSheet(int32_t number) {
    if (PackHolds(kImagePacks[4], number))
        return 0;
    if (PackHolds(kImagePacks[5], number))
        return 1;
    return -1;
}

std::vector<int32_t> GetBackgroundSheetIds(int sheet) {
    if (sheet != 0 && sheet != 1)
        return {};
    const ImagePackInfo& pack = kImagePacks[sheet == 0 ? 4 : 5];
    std::vector<int32_t> ids;
    // Sheet 0 runs over the 46 numbers 152 to 197; PackHolds drops 195, which leaves 45.
    for (int32_t id = pack.first; id <= pack.last; ++id)
        if (PackHolds(pack, id))
            ids.push_back(id);
    return ids;
}

std::string GetBackgroundSheetPackName(int sheet) {
    if (sheet != 0 && sheet != 1)
        return {};
    return kImagePacks[sheet == 0 ? 4 : 5].name;
}
