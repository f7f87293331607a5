// Fixtures for the export and import tests: containers built from 32-bit images placed as
// items, a progress display that records its calls, files in the private temporary folder, and
// the LZW code sizes and expected screens of an animated GIF (played by common/PlayGif.h).
#pragma once

#include "common/PlayGif.h"
#include "dib/DibHelpers.h"
#include "model/app/VantoraApp.h"
#include "model/frame/Animation.h"
#include "model/object/DibObject.h"
#include "platform/Hooks.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

inline uint32_t PixelAt(const BITMAPINFOHEADER* dib, int x, int y) {
    const BYTE* p = GetDibRow(dib, y) + size_t(x) * 4;
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline DibPtr MakeImage(int w, int h, const std::function<uint32_t(int, int)>& argb) {
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = GetDibRow(dib.get(), y) + size_t(x) * 4;
            const uint32_t c = argb(x, y);
            for (int i = 0; i < 4; ++i)
                p[i] = BYTE(c >> (8 * i));
        }
    return dib;
}

inline DibPtr SolidImage(int w, int h, uint32_t argb) {
    return MakeImage(w, h, [argb](int, int) { return argb; });
}

// A new item (count 0) placing a new drawable of the image at (x, y).
inline CObjItem* NewBitmapItem(DibPtr image, int x, int y) {
    auto* object = new CDibObject;
    object->SetBitmap(image.release());
    auto* item = new CObjItem;
    item->SetObject(object);
    item->m_nX = x;
    item->m_nY = y;
    return item;
}

// Holds one counted reference to an item (the banner background of a test).
class CItemRef {
public:
    explicit CItemRef(CObjItem* item = nullptr) : m_item(SafeAddRef(item)) {}
    ~CItemRef() { SafeRelease(m_item); }
    CItemRef(const CItemRef&) = delete;
    CItemRef& operator=(const CItemRef&) = delete;
    CObjItem* get() const { return m_item; }

private:
    CObjItem* m_item;
};

// Appends a new frame with the delay to the container and returns it.
inline CAnimFrame* AppendFrame(CAnimation& animation, WORD delay = 20) {
    auto* frame = new CAnimFrame;
    frame->m_wDelay = delay;
    animation.AddFrame(frame);
    return frame;
}

inline void PlaceImage(CAnimFrame* frame, DibPtr image, int x, int y) {
    frame->m_ObjList.AddTail(NewBitmapItem(std::move(image), x, y));
}

class CProgressLog : public IProgressDisplay {
public:
    void Begin(const std::string& caption) override {
        calls.push_back("begin " + caption);
        ++open;
    }
    void SetRange(int lower, int upper) override {}
    void SetPos(int pos) override { positions.push_back(pos); }
    void End() override {
        calls.push_back("end");
        open = 0;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("begin ", 0) == 0)
                out.push_back(c.substr(6));
        return out;
    }
    std::vector<std::string> calls;
    std::vector<int> positions;
    int open = 0;
};

// An application of its own, progress recorded, message boxes answered and recorded, and a
// clean folder for the files of one test.
class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgressDisplay(&progress);
        SetMessageBoxHook([this](const std::string& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::path(GetPrivateTempFolder()) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        SetProgressDisplay(nullptr);
        SetMessageBoxHook({});
        std::filesystem::remove_all(folder);
    }
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    CVantoraApp app;
    CProgressLog progress;
    std::vector<std::string> messages;
    std::filesystem::path folder;
};

// The LZW minimum code size of each image of a GIF file, in file order.
inline std::vector<int> GifCodeSizes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    std::vector<int> sizes;
    if (file.size() < 13)
        return sizes;
    size_t pos = 13 + ((file[10] & 0x80) ? 3 * (size_t(2) << (file[10] & 7)) : 0);
    const auto skipSubBlocks = [&] {
        while (pos < file.size() && file[pos] != 0)
            pos += 1 + file[pos];
        ++pos;
    };
    while (pos + 10 < file.size()) {
        if (file[pos] == 0x21) {
            pos += 2;
            skipSubBlocks();
        } else if (file[pos] == 0x2C) {
            const BYTE packed = file[pos + 9];
            pos += 10 + ((packed & 0x80) ? 3 * (size_t(2) << (packed & 7)) : 0);
            if (pos >= file.size())
                break;
            sizes.push_back(file[pos++]);
            skipSubBlocks();
        } else {
            break;
        }
    }
    return sizes;
}

// What a frame should look like in the GIF: rendered over the background, transparent where
// alpha is 0 (0 here), else blended onto the matte and opaque.
inline Pixels32 ExpectedScreen(const CAnimFrame& frame, CObjItem* background, int width, int height,
                               COLORREF matte) {
    DibPtr rgba(frame.RenderToDib(background, width, height));
    Pixels32 out(size_t(width) * height, 0);
    const int m[3] = {GetBValue(matte), GetGValue(matte), GetRValue(matte)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = PixelAt(rgba.get(), x, y);
            const int a = int(p >> 24);
            if (a == 0)
                continue;
            uint32_t c = 0xFF000000u;
            for (int i = 0; i < 3; ++i)
                c |= uint32_t(((255 - a) * m[i] + a * int((p >> (8 * i)) & 0xFF)) / 255) << (8 * i);
            out[size_t(y) * width + x] = c;
        }
    return out;
}

// Largest difference of one channel between two opaque pixels; 256 when only one of them is
// transparent.
inline int PixelDistance(uint32_t a, uint32_t b) {
    if ((a >> 24) != (b >> 24))
        return 256;
    int d = 0;
    for (int i = 0; i < 3; ++i)
        d = std::max(d, std::abs(int((a >> (8 * i)) & 0xFF) - int((b >> (8 * i)) & 0xFF)));
    return d;
}
