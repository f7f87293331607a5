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
