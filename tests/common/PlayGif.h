// An animated GIF decoded by giflib and played as a browser shows it: the size, each image's
// place, delay and disposal, and the screen after each image.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Pixels as 0xAARRGGBB, rows from the top.
using Pixels32 = std::vector<uint32_t>;

// One image of a decoded GIF with the screen shown after it is drawn.
struct PlayedFrame {
    int left = 0, top = 0, width = 0, height = 0;
    int delay = 0;
    int disposal = 0;
    bool interlaced = false;
    int transparentIndex = -1;
    Pixels32 screen; // the logical screen, 0 where nothing shows
};

struct PlayedGif {
    int width = 0, height = 0;
    int paletteSize = 0;
    int loopCount = -1; // -1: no loop extension
    std::vector<PlayedFrame> frames;
};

// Decodes the file with giflib and plays it: each image drawn over the screen (its transparent
// index showing what is below), then disposed of as its control block says (2 clears its
// rectangle, 3 brings back the screen from before it).
inline bool PlayGif(const std::string& path, PlayedGif& out) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return false;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return false;
    }
    out = PlayedGif{};
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.paletteSize = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    Pixels32 screen(size_t(out.width) * out.height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = image.ExtensionBlocks[e];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                e + 1 < image.ExtensionBlockCount && image.ExtensionBlocks[e + 1].ByteCount >= 3)
                out.loopCount = image.ExtensionBlocks[e + 1].Bytes[1] |
                                (image.ExtensionBlocks[e + 1].Bytes[2] << 8);
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        PlayedFrame f;
        const GifImageDesc& d = image.ImageDesc;
        f.left = d.Left;
        f.top = d.Top;
        f.width = d.Width;
        f.height = d.Height;
        f.delay = control.DelayTime;
        f.disposal = control.DisposalMode;
        f.interlaced = d.Interlace;
        f.transparentIndex = control.TransparentColor;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        const Pixels32 saved = screen;
        // DGifSlurp gives the rows in display order, also for interlaced images.
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[size_t(y) * d.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const int sx = d.Left + x, sy = d.Top + y;
                if (sx >= out.width || sy >= out.height)
                    continue;
                const GifColorType c =
                    map && index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
                screen[size_t(sy) * out.width + sx] =
                    0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
            }
        f.screen = screen;
        if (f.disposal == DISPOSE_BACKGROUND) {
            for (int y = d.Top; y < std::min(out.height, d.Top + d.Height); ++y)
                for (int x = d.Left; x < std::min(out.width, d.Left + d.Width); ++x)
                    screen[size_t(y) * out.width + x] = 0;
        } else if (f.disposal == DISPOSE_PREVIOUS) {
            screen = saved;
        }
        out.frames.push_back(std::move(f));
    }
    DGifCloseFile(gif, &error);
    return true;
}

// The delay of each image, in hundredths of a second.
inline std::vector<int> GifDelays(const PlayedGif& gif) {
    std::vector<int> delays;
    for (const PlayedFrame& frame : gif.frames)
        delays.push_back(frame.delay);
    return delays;
}
