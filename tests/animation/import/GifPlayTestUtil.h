// GIF files written with giflib for the import tests (images drawn as text, each with its place
// and disposal method) and imported frames read back as text.
#pragma once

#include "animation/export/ExportTestUtil.h"
#include "qel/framekit/FrameTestImages.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct GifPlan {
    std::vector<std::string> rows; // indexes '0'-'9', 'a'-'e' of the test palette, '.' transparent
    int left = 0, top = 0;
    int disposal = 1;
};

constexpr int kGifTransparent = 15;

// A GIF89a with a 16-entry global palette (the test palette); '.' is written as index 15, which
// every image names as transparent.
inline void WriteGif(const std::string& path, int width, int height,
                     const std::vector<GifPlan>& plans) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) {
        const RGBQUAD c = TestPaletteEntry(i);
        colours[i] = GifColorType{c.rgbRed, c.rgbGreen, c.rgbBlue};
    }
    ColorMapObject* map = GifMakeMapObject(16, colours);
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, map), GIF_OK);
    GifFreeMapObject(map);
    for (const GifPlan& plan : plans) {
        GraphicsControlBlock control{};
        control.DisposalMode = plan.disposal;
        control.DelayTime = 7;
        control.TransparentColor = kGifTransparent;
        GifByteType bytes[4];
        EGifGCBToExtension(&control, bytes);
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes), GIF_OK);
        const int w = int(plan.rows[0].size()), h = int(plan.rows.size());
        EXPECT_EQ(EGifPutImageDesc(gif, plan.left, plan.top, w, h, false, nullptr), GIF_OK);
        for (const std::string& row : plan.rows) {
            std::vector<GifPixelType> line;
            for (char c : row)
                line.push_back(GifPixelType(c == '.' ? kGifTransparent : IndexOfChar(c)));
            EXPECT_EQ(EGifPutLine(gif, line.data(), w), GIF_OK);
        }
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

// What the frame shows on the container's banner, as text: '.' where nothing shows, the index
// of the test palette entry of an opaque pixel, '?' for any other colour or alpha.
inline std::vector<std::string> ShownRows(const CAnimation& animation, int index) {
    const int w = animation.m_nWidth, h = animation.m_nHeight;
    DibPtr shown(animation.GetFrame(index)->RenderToDib(nullptr, w, h));
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = PixelAt(shown.get(), x, y);
            char c = p >> 24 == 0 ? '.' : '?';
            for (int i = 0; i < 36 && p >> 24 == 255; ++i) {
                const RGBQUAD e = TestPaletteEntry(i);
                if ((p & 0xFFFFFF) ==
                    (uint32_t(e.rgbRed) << 16 | uint32_t(e.rgbGreen) << 8 | e.rgbBlue)) {
                    c = "0123456789abcdefghijklmnopqrstuvwxyz"[i];
                    break;
                }
            }
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}
