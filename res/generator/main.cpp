// Makes every picture of the built-in image packs and writes the resource library file.
// Usage: vantora_resgen OUTPUT
#include "model/image/ImagePacks.h"
#include "model/image/ResourceLibraryFormat.h"
#include "qel/imageio/QelImageIO.h"
#include "res/generator/Makers.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr DWORD kJpegQuality = 92;

// The picture and its file bytes for image k of the pack (k counts from 0 in the pack's order;
// backgrounds and textures continue their numbering from the first pack of their kind).
bool Encode(const ImagePackInfo& pack, int k, std::vector<BYTE>& out) {
    const std::string name = pack.name;
    ResGen::Picture picture(1, 1);
    bool bmp = false;
    if (name == "BIN_PATTERN1") {
        picture = ResGen::MakePattern(k);
    } else if (name == "BIN_PATTERN2") {
        picture = ResGen::MakePixelPattern(k);
        bmp = true;
    } else if (name == "BIN_TEXTURES1") {
        picture = ResGen::MakeTexture(k);
    } else if (name == "BIN_TEXTURES2") {
        picture = ResGen::MakeTexture(47 + k);
    } else if (name == "BIN_BACKGROUND") {
        picture = ResGen::MakeBackground(k);
    } else {
        picture = ResGen::MakeBackground(45 + k);
    }
    DibPtr dib = picture.ToDib();
    if (!dib)
        return false;
    CQelImageInfoPack info;
    info.m_nFormat = bmp ? QEL_FORMAT_BMP : QEL_FORMAT_JPEG;
    info.m_dwOption = kJpegQuality;
    info.m_pDib = dib.get();
    const QELRESULT r = SaveImageToMemory(&info, out, nullptr);
    info.m_pDib = nullptr;
    return r == QEL_OK;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::vector<ResourceEntry> entries;
    for (const ImagePackInfo& pack : kImagePacks) {
        int k = 0;
        for (int32_t id = pack.first; id <= pack.last; ++id) {
            if (!PackHolds(pack, id))
                continue;
            ResourceEntry e{pack.name, id, {}};
            if (!Encode(pack, k++, e.data)) {
                std::fprintf(stderr, "vantora_resgen: cannot encode %s %d\n", pack.name, id);
                return 1;
            }
            entries.push_back(std::move(e));
        }
    }
    const std::vector<BYTE> file = EncodeResourceLibrary(entries);
    // Written aside and renamed, so a build never leaves half a library behind.
    const std::filesystem::path target(argv[1]), aside = target.string() + ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (file.empty() || !out) {
            std::fprintf(stderr, "vantora_resgen: cannot write %s\n", aside.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(aside, target, ec);
    if (ec) {
        std::fprintf(stderr, "vantora_resgen: cannot write %s\n", target.c_str());
        return 1;
    }
    std::printf("vantora_resgen: %zu pictures, %zu bytes\n", entries.size(), file.size());
    return 0;
}
