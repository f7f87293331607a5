// Opening projects ten times larger must take about ten times as long: a banner of 100000 empty
// frames against one of 10000, and a banner whose 80000 objects each use an image file of their
// own (80000 entries in the image table) against one of 8000. Each open reads the file from
// memory and renders every object. Prints each large open as a multiple of the small one; the
// target is at most 20.
#include "BenchRatio.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/image/ImageSource.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/ProjectFile.h"
#include "platform/File.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr int kSmallImages = 8000;
constexpr int kLargeImages = 80000;
constexpr int kObjectsPerFrame = 100;

CVantoraApp& App() {
    static CVantoraApp app;
    return app;
}

std::vector<BYTE> SaveBytes(const CVantoraDoc& doc) {
    CMemFile file;
    SaveProject(file, doc, nullptr);
    return file.Data();
}

// A 300 x 250 banner of `frames` empty frames.
std::vector<BYTE> FramesProject(int frames) {
    App();
    CVantoraDoc doc;
    doc.CreateNewBanner(300, 250, PathGearType::Rectangle, 0xFFFFFF);
    doc.m_nWidth = 300;
    doc.m_nHeight = 250;
    for (int i = 0; i < frames; ++i)
        doc.AddFrame(new CAnimFrame);
    return SaveBytes(doc);
}

// A 300 x 250 banner whose `images` objects are 4 x 4 boxes, each textured with a 2 x 2 image
// file of its own, 100 to a frame.
std::vector<BYTE> ImagesProject(int images) {
    App();
    CVantoraDoc doc;
    doc.CreateNewBanner(300, 250, PathGearType::Rectangle, 0xFFFFFF);
    doc.m_nWidth = 300;
    doc.m_nHeight = 250;
    CAnimFrame* frame = nullptr;
    for (int i = 0; i < images; ++i) {
        if (i % kObjectsPerFrame == 0) {
            frame = new CAnimFrame;
            doc.AddFrame(frame);
        }
        auto* texture =
            new CFileImageSource(1000 + i, 70, "/pictures/p" + std::to_string(i) + ".png");
        texture->SetImage(CreateDibImage(2, 2, 32, 0));
        auto* shape = new CShapeElement;
        shape->SetPathGear(CreateShapePathGear(PathGearType::Rectangle, 4, 4));
        shape->m_nBevelOn = 0;
        shape->SetTexture(texture);
        auto* object = new CDibObject(CDibObject::kShape);
        object->SetContent(shape);
        auto* item = new CObjItem;
        item->SetObject(object);
        frame->m_ObjList.AddTail(item);
    }
    return SaveBytes(doc);
}

const std::vector<BYTE>& Project(int kind, int size) {
    static std::map<std::pair<int, int>, std::vector<BYTE>> files;
    auto& bytes = files[{kind, size}];
    if (bytes.empty())
        bytes = kind == 0 ? FramesProject(size) : ImagesProject(size);
    return bytes;
}

std::unique_ptr<CVantoraDoc> OpenProject(const std::vector<BYTE>& bytes) {
    auto doc = std::make_unique<CVantoraDoc>();
    CMemFile file(bytes, "bench.vtb");
    LoadProject(file, *doc, nullptr);
    return doc;
}

void Open(benchmark::State& state, int kind) {
    const std::vector<BYTE>& bytes = Project(kind, int(state.range(0)));
    // The first open of the run pays for what is set up once (fonts, packs): not timed.
    OpenProject(bytes);
    for (auto _ : state) {
        std::unique_ptr<CVantoraDoc> doc = OpenProject(bytes);
        benchmark::DoNotOptimize(doc->GetFrameCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_OpenFrames(benchmark::State& state) {
    Open(state, 0);
}

void BM_OpenImages(benchmark::State& state) {
    Open(state, 1);
}

BENCHMARK(BM_OpenFrames)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenImages)->Arg(kSmallImages)->Arg(kLargeImages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto name = [](const char* bench, int n) {
        return std::string(bench) + "/" + std::to_string(n);
    };
    const double frames =
        reporter.Ratio(name("BM_OpenFrames", kLarge), name("BM_OpenFrames", kSmall));
    const double images =
        reporter.Ratio(name("BM_OpenImages", kLargeImages), name("BM_OpenImages", kSmallImages));
    std::printf("\nopening 10 times the project, as a multiple of the time (at most 20):\n");
    if (frames >= 0)
        std::printf("  %d empty frames / %d: %.1f\n", kLarge, kSmall, frames);
    if (images >= 0)
        std::printf("  %d image files / %d:  %.1f\n", kLargeImages, kSmallImages, images);
    benchmark::Shutdown();
    return 0;
}
