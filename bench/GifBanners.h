// The banners the GIF export is measured on, built from code so every run sees the same pixels:
// 728 x 90 with gradients, text and a 10-step wipe; 468 x 60 with a photo-like picture that
// zooms; 120 x 600 with flat colours and slides; and three more of the kinds ad networks see
// most: 468 x 60 with a caption sliding over a photograph and a pulsing glow (30 frames),
// 728 x 90 with photographs wiped and faded into each other (20 frames), and 120 x 600 with flat
// colours and text that appears line by line (12 frames). Each is a frame container with its
// frames and a background item (the caller keeps one reference to it).
#pragma once

#include "dib/DibHelpers.h"
#include "model/frame/Animation.h"
#include "model/object/DibObject.h"
#include "platform/Fonts.h"
#include "qel/vector/QelFontEngine.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GifBanners {

using Paint = std::function<uint32_t(int, int)>; // 0xAARRGGBB

inline DibPtr MakeImage(int w, int h, const Paint& paint) {
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y) {
        BYTE* p = GetDibRow(dib.get(), y);
        for (int x = 0; x < w; ++x, p += 4) {
            const uint32_t c = paint(x, y);
            p[0] = BYTE(c), p[1] = BYTE(c >> 8), p[2] = BYTE(c >> 16), p[3] = BYTE(c >> 24);
        }
    }
    return dib;
}

inline uint32_t Argb(double r, double g, double b, int a = 255) {
    const auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0) + 0.5); };
    return (uint32_t(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// A new item (count 0) showing the image at (x, y).
inline CObjItem* NewItem(DibPtr image, int x, int y) {
    auto* object = new CDibObject;
    object->SetBitmap(image.release());
    auto* item = new CObjItem;
    item->SetObject(object);
    item->m_nX = x;
    item->m_nY = y;
    return item;
}

// Text anti-aliased into a transparent image of its own size; the part right of clipRight
// (image pixels) is left out, as a wipe reveals it.
inline DibPtr TextImage(const std::string& text, int pixelHeight, bool bold, COLORREF colour,
                        int width, int height, int clipRight = 1 << 30) {
    DibPtr dib(CreateDibImage(width, height, 32, 0));
    DCPtr dc = CreateFontDC();
    LOGFONT lf{};
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    SetFaceName(lf, "Arial");
    QelVecLib::CQelFontEngineBase engine(dc.get(), lf);
    QelVecLib::CQelPathStorage path;
    double pen = 2;
    const double baseline = height * 0.78;
    for (char ch : text) {
        GLYPHMETRICS gm{};
        QelVecLib::CQelTransMatrix at(1, 0, 0, 1, pen, baseline);
        if (engine.Glyph2Path(UINT(BYTE(ch)), at, path, &gm, FALSE))
            pen += gm.gmCellIncX;
    }
    QelVecLib::CQelRenderVectorObj render;
    const RECT clip{0, 0, std::min(clipRight, width), height};
    render.AddShapePath(path, QelVecLib::CQelTransMatrix(), &clip);
    render.FillSolidColor(dib.get(), colour | 0xFF000000u, 1);
    return dib;
}

// Value noise of a few octaves from the classic linear congruential generator: 0..1.
class CNoise {
public:
    explicit CNoise(uint32_t seed) {
        uint32_t s = seed;
        for (float& v : m_grid) {
            s = s * 214013u + 2531011u;
            v = float((s >> 16) & 0x7FFF) / 32767.0f;
        }
    }
    double At(double x, double y) const {
        double sum = 0, amp = 0.5, norm = 0;
        for (int o = 0; o < 5; ++o, x *= 2, y *= 2, amp *= 0.5) {
            sum += amp * Smooth(x, y);
            norm += amp;
        }
        return sum / norm;
    }

private:
    double Smooth(double x, double y) const {
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const auto g = [&](int i, int j) { return m_grid[size_t((i & 63) + 64 * (j & 63))]; };
        const double a = g(x0, y0) + sx * (g(x0 + 1, y0) - g(x0, y0));
        const double b = g(x0, y0 + 1) + sx * (g(x0 + 1, y0 + 1) - g(x0, y0 + 1));
        return a + sy * (b - a);
    }
    float m_grid[64 * 64];
};

// A landscape photograph stand-in: sky, sun glow, textured hills and a lake.
inline uint32_t Photo(double x, double y, const CNoise& noise) {
    const double horizon = 30 + 8 * std::sin(x / 60.0) + 6 * noise.At(x / 40, 3.7);
    if (y < horizon) {
        const double t = y / horizon;
        const double sun = std::exp(-(std::pow(x - 340, 2) + std::pow(y - 12, 2)) / 300.0);
        const double cloud = std::max(0.0, noise.At(x / 35, y / 12) - 0.45) * 1.6;
        return Argb(90 + 80 * t + 160 * sun + 120 * cloud, 140 + 60 * t + 120 * sun + 110 * cloud,
                    220 - 20 * t + 40 * sun + 90 * cloud);
    }
    const double n = noise.At(x / 9, y / 6), m = noise.At(x / 3 + 17, y / 2 + 5);
    if (y > 50 - 4 * noise.At(x / 50, 9.1)) // water with ripples
        return Argb(40 + 50 * n, 80 + 60 * n + 30 * std::sin(x / 3.0), 120 + 70 * m);
    const double shade = (y - horizon) / 30.0;
    return Argb(50 + 90 * n - 30 * shade, 90 + 100 * m - 40 * shade, 30 + 50 * n * m);
}

inline uint32_t Sample(const BITMAPINFOHEADER* src, double x, double y) {
    const int w = src->biWidth, h = src->biHeight;
    x = std::clamp(x, 0.0, w - 1.001);
    y = std::clamp(y, 0.0, h - 1.001);
    const int x0 = int(x), y0 = int(y);
    const double fx = x - x0, fy = y - y0;
    double c[4] = {};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const BYTE* p = GetDibRow(src, y0 + j) + 4 * (x0 + i);
            const double wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            for (int k = 0; k < 3; ++k)
                c[k] += wgt * p[k];
        }
    return Argb(c[2], c[1], c[0]);
}

struct Banner {
    std::string name;
    std::unique_ptr<CAnimation> animation;
    CObjItem* background = nullptr; // one reference, released by the destructor
    Banner() = default;
    // An empty animation of the size.
    Banner(std::string bannerName, int width, int height)
        : name(std::move(bannerName)), animation(std::make_unique<CAnimation>()) {
        animation->m_nWidth = width;
        animation->m_nHeight = height;
    }
    Banner(Banner&& o) noexcept
        : name(std::move(o.name)), animation(std::move(o.animation)), background(o.background) {
        o.background = nullptr;
    }
    ~Banner() {
        if (background)
            background->Release();
    }
};

inline CAnimFrame* AddFrame(CAnimation& a, WORD delay) {
    auto* frame = new CAnimFrame;
    frame->m_wDelay = delay;
    a.AddFrame(frame);
    return frame;
}

// 728 x 90: a three-colour gradient, a gradient button, and a headline wiped in over ten
// steps, then held.
inline Banner GradientWipe() {
    Banner b("gradient_wipe_728x90", 728, 90);
    CAnimation& a = *b.animation;
    b.background = NewItem(
        MakeImage(728, 90,
                  [](int x, int y) {
                      const double t = x / 727.0, v = y / 89.0;
                      const double r = t < 0.5 ? 26 + 304 * t : 178 + 150 * (t - 0.5);
                      const double g = t < 0.5 ? 42 - 40 * t : 22 + 330 * (t - 0.5);
                      const double bl = t < 0.5 ? 108 - 146 * t : 35 + 20 * (t - 0.5);
                      return Argb(r * (1 - 0.25 * v), g * (1 - 0.25 * v), bl * (1 - 0.25 * v));
                  }),
        0, 0);
    b.background->AddRef();
    const auto button = [] {
        return MakeImage(130, 44, [](int x, int y) {
            const double dx = std::max({0.0, 12.0 - x, x - 117.0}),
                         dy = std::max({0.0, 12.0 - y, y - 31.0});
            const double d = std::hypot(dx, dy);
            const int alpha = int(std::clamp(12.5 - d, 0.0, 1.0) * 255);
            return Argb(255, 200 - y * 2.2, 40 + y, alpha);
        });
    };
    const auto label = [] { return TextImage("SHOP NOW", 18, true, RGB(40, 20, 0), 110, 26); };
    const std::string headline = "Spring Sale: 50% off everything";
    for (int step = 0; step <= 10; ++step) {
        CAnimFrame* f = AddFrame(a, step == 10 ? 300 : 12);
        f->m_ObjList.AddTail(NewItem(button(), 575, 23));
        f->m_ObjList.AddTail(NewItem(label(), 598, 32));
        if (step > 0)
            f->m_ObjList.AddTail(NewItem(
                TextImage(headline, 34, true, RGB(255, 255, 255), 540, 50, 54 * step), 24, 18));
    }
    // The last picture held once more before the loop starts again.
    CAnimFrame* hold = AddFrame(a, 100);
    for (CObjItem* item : a.GetFrame(10)->m_ObjList)
        hold->m_ObjList.AddTail(new CObjItem(*item));
    return b;
}

// 468 x 60: a photograph zooming in by 30% over ten frames, with a caption that stays.
inline Banner PhotoZoom() {
    Banner b("photo_zoom_468x60", 468, 60);
    CAnimation& a = *b.animation;
    const CNoise noise(12345);
    DibPtr photo = MakeImage(468, 60, [&](int x, int y) { return Photo(x, y, noise); });
    b.background = NewItem(MakeImage(468, 60, [](int, int) { return 0xFF000000u; }), 0, 0);
    b.background->AddRef();
    for (int step = 0; step < 10; ++step) {
        const double s = 1.0 + 0.3 * step / 9.0;
        CAnimFrame* f = AddFrame(a, step == 9 ? 200 : 10);
        f->m_ObjList.AddTail(NewItem(MakeImage(468, 60,
                                               [&](int x, int y) {
                                                   return Sample(photo.get(), 234 + (x - 234) / s,
                                                                 30 + (y - 30) / s);
                                               }),
                                     0, 0));
        f->m_ObjList.AddTail(
            NewItem(TextImage("Lakeside Cabins", 20, true, RGB(255, 255, 255), 200, 30), 12, 26));
    }
    return b;
}

// 120 x 600: flat colours; three coloured panels slide in from the left one after another,
// each with a label, over a flat background with a header bar.
inline Banner FlatSlides() {
    Banner b("flat_slides_120x600", 120, 600);
    CAnimation& a = *b.animation;
    b.background = NewItem(
        MakeImage(120, 600, [](int, int y) { return y < 70 ? 0xFFD02030u : 0xFFF4F1EAu; }), 0, 0);
    b.background->AddRef();
    const uint32_t colours[3] = {0xFF2A6FDB, 0xFF2BAE66, 0xFFF2A900};
    const char* labels[3] = {"Fast", "Simple", "Free"};
    const auto panel = [&](int i) {
        DibPtr dib = MakeImage(100, 140, [&](int, int) { return colours[i]; });
        return dib;
    };
    std::vector<std::pair<int, int>> placed; // panel, x
    const int steps = 6;
    for (int i = 0; i < 3; ++i)
        for (int s = 1; s <= steps; ++s) {
            CAnimFrame* f = AddFrame(a, s == steps ? 80 : 8);
            f->m_ObjList.AddTail(
                NewItem(TextImage("OFFER", 26, true, RGB(255, 255, 255), 110, 40), 14, 16));
            for (int j = 0; j < i; ++j) {
                f->m_ObjList.AddTail(NewItem(panel(j), 10, 100 + 160 * j));
                f->m_ObjList.AddTail(NewItem(
                    TextImage(labels[j], 22, true, RGB(255, 255, 255), 90, 34), 20, 150 + 160 * j));
            }
            const int x = 10 - (steps - s) * 120 / steps;
            f->m_ObjList.AddTail(NewItem(panel(i), x, 100 + 160 * i));
            f->m_ObjList.AddTail(NewItem(TextImage(labels[i], 22, true, RGB(255, 255, 255), 90, 34),
                                         x + 10, 150 + 160 * i));
        }
    return b;
}

// A landscape photograph of any size, from the 468 x 60 stand-in scaled to it, tinted per
// channel and optionally mirrored: different seeds and tints give different pictures.
inline DibPtr Landscape(int w, int h, uint32_t seed, double tr, double tg, double tb, bool mirror) {
    const CNoise noise(seed);
    return MakeImage(w, h, [&](int x, int y) {
        const double px = (mirror ? w - 1 - x : x) * 468.0 / w, py = y * 60.0 / h;
        const uint32_t c = Photo(px, py, noise);
        return Argb(((c >> 16) & 0xFF) * tr, ((c >> 8) & 0xFF) * tg, (c & 0xFF) * tb);
    });
}

// 468 x 60, 30 frames: a caption slides in over a photograph, a button's glow pulses, then a
// second line slides in below the caption.
inline Banner SlideGlowPhoto() {
    Banner b("slide_glow_photo_468x60", 468, 60);
    CAnimation& a = *b.animation;
    b.background = NewItem(Landscape(468, 60, 777, 1.0, 0.95, 0.9, false), 0, 0);
    b.background->AddRef();
    const auto caption = [] {
        return TextImage("Mountain Lodge", 22, true, RGB(255, 255, 255), 190, 30);
    };
    const auto second = [] {
        return TextImage("from $89 a night", 14, false, RGB(255, 240, 200), 150, 20);
    };
    const auto button = [] {
        return MakeImage(84, 26, [](int x, int y) {
            const double dx = std::max({0.0, 6.0 - x, x - 77.0}),
                         dy = std::max({0.0, 6.0 - y, y - 19.0});
            const int alpha = int(std::clamp(6.5 - std::hypot(dx, dy), 0.0, 1.0) * 255);
            return Argb(230, 90 - y, 20, alpha);
        });
    };
    const auto label = [] { return TextImage("BOOK", 14, true, RGB(255, 255, 255), 50, 20); };
    // A soft yellow glow around the button, its strength from 0 to 1.
    const auto glow = [](double strength) {
        return MakeImage(140, 60, [strength](int x, int y) {
            const double d = std::hypot((x - 70) / 60.0, (y - 30) / 24.0);
            return Argb(255, 220, 120, int(std::clamp(strength * (1 - d), 0.0, 1.0) * 200));
        });
    };
    for (int k = 0; k < 30; ++k) {
        CAnimFrame* f = AddFrame(a, k == 9 || k == 29 ? 150 : 8);
        const double slide = std::min(1.0, k / 9.0);
        const int cx = int(468 - slide * (468 - 14));
        if (k >= 10 && k < 20)
            f->m_ObjList.AddTail(NewItem(glow(std::sin(3.14159265 * (k - 9) / 10.0)), 326, 0));
        f->m_ObjList.AddTail(NewItem(button(), 354, 17));
        f->m_ObjList.AddTail(NewItem(label(), 374, 20));
        if (cx < 468)
            f->m_ObjList.AddTail(NewItem(caption(), cx, 4));
        if (k >= 20) {
            const double t = (k - 20) / 9.0;
            f->m_ObjList.AddTail(NewItem(second(), int(-150 + t * (150 + 16)), 36));
        }
    }
    return b;
}

// 728 x 90, 20 frames: one photograph wiped off by a second from the left with a soft edge,
// then the second faded into a third.
inline Banner PhotoWipeFade() {
    Banner b("photo_wipe_fade_728x90", 728, 90);
    CAnimation& a = *b.animation;
    DibPtr first = Landscape(728, 90, 4242, 1.0, 1.0, 1.0, false);
    DibPtr second = Landscape(728, 90, 9001, 1.25, 0.85, 0.7, true);
    DibPtr third = Landscape(728, 90, 31337, 0.8, 1.0, 1.2, false);
    b.background = NewItem(MakeImage(728, 90, [](int, int) { return 0xFF000000u; }), 0, 0);
    b.background->AddRef();
    const auto pixel = [](const DibPtr& dib, int x, int y) {
        const BYTE* p = GetDibRow(dib.get(), y) + 4 * x;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    };
    for (int k = 0; k < 20; ++k) {
        CAnimFrame* f = AddFrame(a, k == 9 || k == 19 ? 120 : 7);
        if (k < 10) {
            // The edge of the wipe moves from the left border to past the right one.
            const double edge = (k + 1) * 728.0 / 9.0 - 40;
            f->m_ObjList.AddTail(NewItem(
                MakeImage(728, 90,
                          [&](int x, int y) {
                              const double t = std::clamp((edge - x) / 40.0, 0.0, 1.0);
                              const uint32_t p = pixel(first, x, y), q = pixel(second, x, y);
                              const auto mix = [&](int s) {
                                  return ((p >> s) & 0xFF) * (1 - t) + ((q >> s) & 0xFF) * t;
                              };
                              return Argb(mix(16), mix(8), mix(0));
                          }),
                0, 0));
        } else {
            const int alpha = int(255 * (k - 9) / 10.0 + 0.5);
            f->m_ObjList.AddTail(NewItem(DibPtr(CopyDib(second.get())), 0, 0));
            f->m_ObjList.AddTail(NewItem(MakeImage(728, 90,
                                                   [&](int x, int y) {
                                                       return (pixel(third, x, y) & 0xFFFFFFu) |
                                                              (uint32_t(alpha) << 24);
                                                   }),
                                         0, 0));
        }
    }
    return b;
}

// 120 x 600, 12 frames: flat colours and text. Four lines of text appear one by one under a
// header, a price tag turns from grey to red, and a button blinks.
inline Banner FlatText() {
    Banner b("flat_text_120x600", 120, 600);
    CAnimation& a = *b.animation;
    b.background =
        NewItem(MakeImage(120, 600,
                          [](int, int y) {
                              return y < 90 ? 0xFF1B3A5Cu : y < 560 ? 0xFFFFFFFFu : 0xFFE8E8E8u;
                          }),
                0, 0);
    b.background->AddRef();
    const char* lines[4] = {"Cloud", "backup", "for your", "photos"};
    const auto tag = [](uint32_t colour) {
        return MakeImage(100, 60, [colour](int, int) { return colour; });
    };
    const auto button = [](uint32_t colour) {
        return MakeImage(96, 36, [colour](int, int) { return colour; });
    };
    for (int k = 0; k < 12; ++k) {
        CAnimFrame* f = AddFrame(a, k == 11 ? 200 : k < 5 ? 40 : 25);
        f->m_ObjList.AddTail(
            NewItem(TextImage("ACME", 30, true, RGB(255, 255, 255), 100, 44), 20, 22));
        for (int i = 0; i < 4 && i < k; ++i)
            f->m_ObjList.AddTail(NewItem(
                TextImage(lines[i], 20, i % 2 == 0, RGB(30, 40, 60), 110, 30), 8, 120 + 40 * i));
        if (k >= 5) {
            f->m_ObjList.AddTail(NewItem(tag(k >= 7 ? 0xFFD0312Du : 0xFF9A9A9Au), 10, 320));
            f->m_ObjList.AddTail(
                NewItem(TextImage("$2.99", 24, true, RGB(255, 255, 255), 90, 36), 22, 332));
        }
        if (k >= 8) {
            f->m_ObjList.AddTail(NewItem(button(k % 2 ? 0xFF2BAE66u : 0xFF1F8A4Fu), 12, 440));
            f->m_ObjList.AddTail(
                NewItem(TextImage("Try it", 18, true, RGB(255, 255, 255), 80, 28), 28, 444));
        }
    }
    return b;
}

inline std::vector<Banner> AllBanners() {
    std::vector<Banner> banners;
    banners.push_back(GradientWipe());
    banners.push_back(PhotoZoom());
    banners.push_back(FlatSlides());
    banners.push_back(SlideGlowPhoto());
    banners.push_back(PhotoWipeFade());
    banners.push_back(FlatText());
    return banners;
}

} // namespace GifBanners
