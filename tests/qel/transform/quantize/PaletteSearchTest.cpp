#include "qel/transform/quantize/PaletteSearch.h"
#include "qel/transform/quantize/ColorMetric.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using namespace QelQuantize;

// Every entry measured; ties to the lower index.
int BruteNearest(const std::vector<uint32_t>& palette, int r, int g, int b) {
    int best = INT_MAX, index = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int d =
            ColorDistance(RedOf(palette[i]) - r, GreenOf(palette[i]) - g, BlueOf(palette[i]) - b);
        if (d < best) {
            best = d;
            index = int(i);
        }
    }
    return index;
}

uint32_t g_seed = 5;
int Random(int n) {
    g_seed = g_seed * 214013u + 2531011u;
    return int((g_seed >> 16) & 0x7FFF) % n;
}

// The search gives the entry every other measures against, for palettes that crowd one corner,
// spread thin, repeat colours (ties) or sit on cell borders, at colours all over the cube and
// right at the palette's own colours.
TEST(PaletteSearch, FindsTheNearestEntryAsAFullScanDoes) {
    const struct {
        const char* name;
        int size;
        uint32_t (*colour)(int i);
    } kCases[] = {
        {"random 256", 256, [](int) { return PackRgb(Random(256), Random(256), Random(256)); }},
        {"dark corner", 200, [](int) { return PackRgb(Random(40), Random(40), Random(40)); }},
        {"two far colours", 2, [](int i) { return i ? PackRgb(255, 255, 255) : PackRgb(0, 0, 0); }},
        {"repeated colours", 60, [](int i) { return PackRgb(i % 7 * 40, i % 5 * 60, 128); }},
        {"cell borders", 64,
         [](int i) { return PackRgb(i % 4 * 32 + 31, i / 4 % 4 * 32 + 32, i / 16 * 16 + 15); }},
    };
    for (const auto& c : kCases) {
        std::vector<uint32_t> palette;
        for (int i = 0; i < c.size; ++i)
            palette.push_back(c.colour(i));
        CPaletteSearch search(palette);
        std::vector<uint32_t> probes;
        for (int i = 0; i < 20000; ++i)
            probes.push_back(PackRgb(Random(256), Random(256), Random(256)));
        for (uint32_t p : palette)
            probes.push_back(p);
        for (int v = 0; v < 256; v += 15)
            probes.push_back(PackRgb(v, 255 - v, v / 2));
        int wrong = 0;
        for (uint32_t p : probes) {
            const int r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
            if (search.Nearest(r, g, b) != BruteNearest(palette, r, g, b) && wrong++ < 3)
                ADD_FAILURE() << c.name << " at " << r << "," << g << "," << b;
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
    CPaletteSearch empty({});
    EXPECT_EQ(empty.Nearest(10, 20, 30), 0);
}

// Threads that search one search at once, each making lists the others then read, all get the
// full scan's answers.
TEST(PaletteSearch, ThreadsSharingOneSearchGetTheSameAnswers) {
    std::vector<uint32_t> palette;
    for (int i = 0; i < 255; ++i)
        palette.push_back(PackRgb(Random(256), Random(256), Random(256)));
    std::vector<uint32_t> probes;
    for (int i = 0; i < 40000; ++i)
        probes.push_back(PackRgb(Random(256), Random(256), Random(256)));
    // The full scan's answers, made before the threads start so that they only search.
    std::vector<int> expected;
    expected.reserve(probes.size());
    for (uint32_t p : probes)
        expected.push_back(BruteNearest(palette, RedOf(p), GreenOf(p), BlueOf(p)));
    CPaletteSearch search(palette);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the probes from another start, so lists are made all round.
            for (size_t k = 0; k < probes.size(); ++k) {
                const size_t i = (k + size_t(t) * probes.size() / 4) % probes.size();
                const uint32_t p = probes[i];
                if (search.Nearest(RedOf(p), GreenOf(p), BlueOf(p)) != expected[i])
                    ++wrong;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
