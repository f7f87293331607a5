// Saving and opening a 50-frame banner of 10 objects per frame that share 5 image files (image
// fills, patterns, textures), against writing and reading the same number of bytes with plain
// fwrite and fread in the same run. Opening includes rendering every object again. Prints each
// as a multiple of its baseline, and the open once more without the renders it ends with.
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PolygonPathGear.h"
#include "model/project/ProjectFile.h"
#include "model/text/TextContent.h"
#include "platform/File.h"
#include "platform/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the banner once, when the first benchmark asks for it, and keeps it in a static fixture
// with its saved bytes and a file that holds them. The plain and the project benchmarks work on
// that one path: the writers put the same document's data back, so the readers find a project
// there whichever of them run. The reporter collects a time per benchmark, and main turns the five
// into ratios at the end.
constexpr int kFrames = 50;
constexpr int kImages = 5;

// A photograph-like picture from the classic LCG: smooth gradients with noise.
BITMAPINFOHEADER* MakePicture(int w, int h, uint32_t seed) {
    // Noise rides on smooth ramps: the seed's top bits add 0 to 15 to blue and 0 to 7 to green,
    // its remainder adds 0 to 2 to red. BYTE wraps the ramps at 256, so red in row 100 starts from
    // 300 - 256 = 44.
    BITMAPINFOHEADER* dib = CreateDibImage(w, h, 32, 0);
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 214013 + 2531011;
            row[4 * x] = BYTE(x + y + (seed >> 28));
            row[4 * x + 1] = BYTE(2 * x + (seed >> 29));
            row[4 * x + 2] = BYTE(3 * y + seed % 3);
            row[4 * x + 3] = 255;
        }
    }
    return dib;
}

void AddObject(CAnimFrame& frame, CShapeElement* shape, int shadow = CDibObject::kNoShadow) {
    auto* object = new CDibObject(CDibObject::kShape);
    object->m_nShadowStyle = shadow;
    object->SetContent(shape);
    object->SetBitmap(shape->Render());
    auto* item = new CObjItem;
    item->SetObject(object);
    POINT origin{};
    shape->GetRenderOrigin(&origin);
    item->m_nX = origin.x;
    item->m_nY = origin.y;
    frame.m_ObjList.AddTail(item);
}

CShapeElement* Shape(CPathGear* outline) {
    auto* shape = new CShapeElement;
    shape->SetPathGear(outline);
    // Off here so that a caller has to ask for the bevel, as BuildBanner does for the textured
    // shape.
    shape->m_nBevelOn = 0;
    return shape;
}

CShapePathGear* Box(int kind, double left, double top, double w, double h) {
    CShapePathGear* box = CreateShapePathGear(kind, w, h);
    box->m_dLeft = left;
    box->m_dTop = top;
    return box;
}

// A 728 x 90 banner: per frame a gradient box with a drop shadow, two image fills, a pattern,
// a textured shape with a bevel, a solid star, a line, a polygon, an outlined shape and a text.
void BuildBanner(CVantoraDoc& doc) {
    doc.CreateNewBanner(728, 90, PathGearType::Rectangle, 0xFFFFFF);
    doc.m_nWidth = 728;
    doc.m_nHeight = 90;
    std::vector<CFileImageSource*> images;
    for (int i = 0; i < kImages; ++i) {
        auto* source = new CFileImageSource(1000 + i, 50000, "C:\\photos\\p" + std::to_string(i));
        source->SetImage(MakePicture(160, 120, uint32_t(i)));
        // Holds each image while the frames are built; the Release at the end gives up just this
        // reference, leaving the image to whoever else took one.
        source->AddRef();
        images.push_back(source);
    }
    for (int f = 0; f < kFrames; ++f) {
        auto* frame = new CAnimFrame;
        doc.AddFrame(frame);
        // Shifts the objects by 0 to 9 pixels. As the images cycle every five frames, frame 10
        // repeats frame 0.
        const double dx = f % 10;
        CShapeElement* s = Shape(Box(0, 5 + dx, 5, 60, 40));
        s->m_FillPaint.m_nKind = RenderPaint::kGradient;
        AddObject(*frame, s, CDibObject::kDropShadow);
        for (int k = 0; k < 2; ++k) {
            s = Shape(Box(2, 80 + 70 * k + dx, 10, 60, 60));
            s->m_FillPaint.m_nKind = RenderPaint::kImage;
            // Frame 4 takes images 4 and 0 here, 1 for the pattern and 2 for the texture: a frame
            // uses four different sources out of the five.
            s->m_FillPaint.SetImage(images[size_t((f + k) % kImages)]);
            AddObject(*frame, s);
        }
        s = Shape(Box(8, 230 + dx, 10, 50, 50));
        s->m_FillPaint.m_nKind = RenderPaint::kPattern;
        s->m_FillPaint.SetPattern(images[size_t((f + 2) % kImages)]);
        AddObject(*frame, s);
        s = Shape(Box(1, 300 + dx, 10, 60, 50));
        s->SetTexture(images[size_t((f + 3) % kImages)]);
        s->m_nBevelOn = 1;
        AddObject(*frame, s);
        AddObject(*frame, Shape(Box(10, 380 + dx, 5, 50, 50)));
        auto* line = new CLinePathGear;
        line->Start() = {440 + dx, 10};
        line->End() = {500 + dx, 80};
        s = Shape(line);
        s->m_bFilled = 0;
        s->m_dStrokeWidth = 3;
        AddObject(*frame, s);
        auto* polygon = new CPolygonPathGear;
        // Only the first corner moves with dx, so this outline changes its form from frame to
        // frame instead of sliding.
        const double xy[] = {510 + dx, 10, 560, 20, 550, 80, 515, 70};
        polygon->SetPoints(xy, 4);
        AddObject(*frame, Shape(polygon));
        s = Shape(Box(13, 580 + dx, 10, 50, 50));
        s->m_dStrokeWidth = 2;
        AddObject(*frame, s);
        auto* text = new CTextContent;
        text->m_dOriginX = 620 + dx;
        text->m_dOriginY = 20;
        // Rebuilt once the origin is set, and before AddObject renders the shape.
        text->RebuildOutline();
        AddObject(*frame, Shape(text));
    }
    for (CFileImageSource* source : images)
        source->Release();
}

struct SFixture {
    // The members are built before this body runs, so path is ready though declared last. app
    // comes before doc, which also means doc is destroyed first.
    SFixture() {
        app.BuildGradientPresets();
        BuildBanner(doc);
        CMemFile file;
        SaveProject(file, doc, nullptr);
        bytes = file.Data();
        // The file the open benchmarks read, whichever of them runs.
        std::FILE* fp = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), fp);
        std::fclose(fp);
    }
    CVantoraApp app;
    CVantoraDoc doc;
    std::vector<BYTE> bytes;
    const std::string path = GetPrivateTempPath("bench_project.vtb");
};

// Every benchmark calls this ahead of its loop, so building the banner stays out of the timings.
SFixture& Fixture() {
    static SFixture fixture;
    return fixture;
}

void BM_Fwrite(benchmark::State& state) {
    SFixture& f = Fixture();
    for (auto _ : state) {
        std::FILE* fp = std::fopen(f.path.c_str(), "wb");
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), fp);
        std::fclose(fp);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void BM_Fread(benchmark::State& state) {
    SFixture& f = Fixture();
    std::vector<BYTE> in(f.bytes.size());
    for (auto _ : state) {
        std::FILE* fp = std::fopen(f.path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(in.data(), 1, in.size(), fp));
        std::fclose(fp);
    }
}

void BM_Save(benchmark::State& state) {
    SFixture& f = Fixture();
    for (auto _ : state) {
        CFile file(f.path, CFile::modeCreate | CFile::modeWrite);
        SaveProject(file, f.doc, nullptr);
        file.Close();
    }
}

void BM_Open(benchmark::State& state) {
    SFixture& f = Fixture();
    // The document is created and destroyed inside the loop, so the figure for an open also holds
    // the time to free it.
    for (auto _ : state) {
        CVantoraDoc doc;
        CFile file(f.path, CFile::modeRead);
        LoadProject(file, doc, nullptr);
        benchmark::DoNotOptimize(doc.GetFrameCount());
    }
}

// The renders an open ends with, alone: every drawable of a loaded banner rendered again.
void BM_RenderAll(benchmark::State& state) {
    SFixture& f = Fixture();
    CVantoraDoc doc;
    CFile file(f.path, CFile::modeRead);
    LoadProject(file, doc, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // Dropped with the clock stopped, so that each iteration has the same renders to do;
        // bitmaps left from the pass before would not be missing. The background is reached
        // through the document, apart from the frames.
        for (CAnimFrame* frame : doc.GetFrames())
            for (CObjItem* item : frame->m_ObjList)
                item->GetObject()->SetBitmap(nullptr);
        doc.GetBackgroundItem()->GetObject()->SetBitmap(nullptr);
        state.ResumeTiming();
        doc.RenderMissingBitmaps();
    }
}

// All five share one unit: GetAdjustedRealTime gives the time in the benchmark's own unit, and
// main divides and subtracts the values as they are.
BENCHMARK(BM_Fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAll)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions the single runs overwrite each other, and the median, reported
            // after them under the same run name, stays: 10, 30 and 12 ms leave 12.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    // count() looks without inserting. A filter that leaves out one of the five drops the whole
    // summary rather than dividing by a missing time.
    if (t.count("BM_Fwrite") && t.count("BM_Fread") && t.count("BM_Save") && t.count("BM_Open") &&
        t.count("BM_RenderAll")) {
        std::printf("\n%d frames x 10 objects, %d shared images: %zu bytes\n", kFrames, kImages,
                    Fixture().bytes.size());
        std::printf("  save / fwrite of the same bytes: %.1f\n", t["BM_Save"] / t["BM_Fwrite"]);
        std::printf("  open (with rendering) / fread:   %.1f\n", t["BM_Open"] / t["BM_Fread"]);
        // With 30 ms to open, 20 to render and 2 to read, this prints (30 - 20) / 2 = 5.0.
        std::printf("  open without its renders / fread: %.1f\n",
                    (t["BM_Open"] - t["BM_RenderAll"]) / t["BM_Fread"]);
        std::printf("  save and open / fwrite and fread: %.1f\n",
                    (t["BM_Save"] + t["BM_Open"]) / (t["BM_Fwrite"] + t["BM_Fread"]));
    }
    benchmark::Shutdown();
    return 0;
}
