// The animated-GIF export of long banners: a 728 x 90 project of FRAMES frames with three shapes
// each, made through the model's own API, exported RUNS times. Prints one line:
//   frames N  ms MEDIAN  extra_mb PEAK  bytes SIZE
// where PEAK is how far the process's peak resident memory rose during the exports above its
// peak before them (the project built). bench/gif_scale.sh runs it for 1,000 and 10,000 frames,
// turn about with a baseline build, and prints the ratios.
//   bench_gif_scale FRAMES RUNS [OUT.gif]
#include "bench/BenchGradient.h"

#include "animation/export/GifAnimationExport.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "platform/TempFolder.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 728, kHeight = 90;

// A shape of the kind and size at (x, y), filled with the paint.
void AddShape(CAnimFrame& frame, int kind, int w, int h, int x, int y, const RenderPaint& fill) {
    auto* shape = new CShapeElement;
    shape->SetPathGear(CreateShapePathGear(kind, w, h));
    shape->m_FillPaint = fill;
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(shape);
    object->SetBitmap(shape->Render());
    auto* item = new CObjItem;
    item->SetObject(object);
    item->m_nX = x;
    item->m_nY = y;
    frame.m_ObjList.AddTail(item);
}

// Frame i: a gradient box sliding right, a bevelled ellipse sliding left and changing colour,
// and a star that moves every other frame, so that runs of equal frames come up too.
void BuildProject(CVantoraDoc& doc, int frames) {
    doc.CreateNewBanner(kWidth, kHeight, PathGearType::Rectangle, RGB(250, 246, 232));
    doc.m_nWidth = kWidth;
    doc.m_nHeight = kHeight;
    RenderPaint gradient;
    gradient.m_nKind = RenderPaint::kGradient;
    gradient.m_Gradient = RichPreset();
    RenderPaint solid;
    for (int i = 0; i < frames; ++i) {
        auto* frame = new CAnimFrame;
        frame->m_wDelay = WORD(5 + i % 7);
        // A run of 4 equal frames every 50.
        const int t = i % 50 < 4 ? i - i % 50 : i;
        AddShape(*frame, PathGearType::Rectangle, 120, 60, 8 + (t * 7) % 590, 12, gradient);
        solid.m_crColor = RGB(40 + t % 200, 90, 200 - t % 150);
        AddShape(*frame, PathGearType::Ellipse, 56, 56, 660 - (t * 5) % 600, 16, solid);
        solid.m_crColor = RGB(230, 170, 30);
        AddShape(*frame, PathGearType::Star, 40, 40, 340 + (t / 2) % 40, 24, solid);
        doc.AddFrame(frame);
    }
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FRAMES RUNS [OUT.gif]\n", argv[0]);
        return 2;
    }
    const int frames = std::max(1, std::atoi(argv[1]));
    const int runs = std::max(1, std::atoi(argv[2]));
    static CVantoraApp app;
    CVantoraDoc doc;
    BuildProject(doc, frames);
    const std::string path = argc > 3 ? argv[3] : GetPrivateTempPath("bench_gif_scale.gif");
    const long before = PeakKb();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!SaveAnimationAsGif(doc, doc.GetBackgroundItem(), path)) {
            std::fprintf(stderr, "export failed\n");
            return 1;
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const long after = PeakKb();
    std::sort(times.begin(), times.end());
    std::printf("frames %d  ms %.1f  extra_mb %.1f  bytes %ju\n", frames, times[times.size() / 2],
                double(after - before) / 1024.0, uintmax_t(std::filesystem::file_size(path)));
    if (argc <= 3)
        std::filesystem::remove(path);
    return 0;
}
