#include "qel/transform/quantize/PaletteBuilder.h"

#include "platform/Parallel.h"
#include "qel/transform/quantize/ColorMetric.h"
#include "qel/transform/quantize/PaletteSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace QelQuantize {

namespace {

constexpr int kRefinePasses = 2;
// Below this many items, the nearest colours are found on the calling thread alone.
constexpr size_t kSharedItems = 8192;
constexpr double kWeights[3] = {kWeightRed, kWeightGreen, kWeightBlue};

struct Item {
    double c[3];      // mean colour
    double w;         // pixels
    uint8_t level[3]; // integer part of each channel
};

struct Box {
    size_t begin = 0, end = 0;
    double w = 0, s[3] = {}, q[3] = {};
    double error = 0;                                  // weighted squared error about the mean
    int low[3] = {0, 0, 0}, high[3] = {255, 255, 255}; // channel levels present
};

void SetError(Box& box) {
    box.error = 0;
    if (box.end - box.begin < 2 || box.w <= 0)
        return;
    for (int c = 0; c < 3; ++c)
        box.error += kWeights[c] * std::max(0.0, box.q[c] - box.s[c] * box.s[c] / box.w);
}

void Measure(const std::vector<Item>& items, Box& box) {
    box.w = 0;
    for (int c = 0; c < 3; ++c) {
        box.s[c] = box.q[c] = 0;
        box.low[c] = 255;
        box.high[c] = 0;
    }
    for (size_t i = box.begin; i < box.end; ++i) {
        const Item& it = items[i];
        box.w += it.w;
        for (int c = 0; c < 3; ++c) {
            box.s[c] += it.w * it.c[c];
            box.q[c] += it.w * it.c[c] * it.c[c];
            box.low[c] = std::min<int>(box.low[c], it.level[c]);
            box.high[c] = std::max<int>(box.high[c], it.level[c]);
        }
    }
    SetError(box);
}

// Per-level sums of a box along each channel.
struct Marginals {
    double w[3][256] = {};
    double s[3][256][3] = {};
};

// Splits box into two at the cut, on any channel, that keeps the most of sum |S|^2 / W over both
// halves, which leaves the least squared error. Cuts fall between integer channel levels: the
// sums per level of each channel are gathered in one pass, so a split needs no sort. False when
// no cut leaves items on both sides.
bool Split(std::vector<Item>& items, Box& box, Box& second, Marginals& m) {
    for (int a = 0; a < 3; ++a)
        for (int level = box.low[a]; level <= box.high[a]; ++level) {
            m.w[a][level] = 0;
            m.s[a][level][0] = m.s[a][level][1] = m.s[a][level][2] = 0;
        }
    for (size_t i = box.begin; i < box.end; ++i) {
        const Item& it = items[i];
        const double ws[3] = {it.w * it.c[0], it.w * it.c[1], it.w * it.c[2]};
        for (int a = 0; a < 3; ++a) {
            const int level = it.level[a];
            m.w[a][level] += it.w;
            m.s[a][level][0] += ws[0];
            m.s[a][level][1] += ws[1];
            m.s[a][level][2] += ws[2];
        }
    }
    double bestScore = -1;
    int bestAxis = -1, bestLevel = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double wl = 0, sl[3] = {0, 0, 0};
        for (int level = box.low[axis]; level < box.high[axis]; ++level) {
            const double w = m.w[axis][level];
            if (w == 0)
                continue;
            wl += w;
            for (int c = 0; c < 3; ++c)
                sl[c] += m.s[axis][level][c];
            const double wr = box.w - wl;
            if (wr <= 0)
                continue;
            double score = 0;
            for (int c = 0; c < 3; ++c) {
                const double sr = box.s[c] - sl[c];
                score += kWeights[c] * (sl[c] * sl[c] / wl + sr * sr / wr);
            }
            if (score > bestScore) {
                bestScore = score;
                bestAxis = axis;
                bestLevel = level;
            }
        }
    }
    if (bestAxis < 0)
        return false;
    const auto middle =
        std::partition(items.begin() + box.begin, items.begin() + box.end,
                       [&](const Item& it) { return it.level[bestAxis] <= bestLevel; });
    const size_t cut = static_cast<size_t>(middle - items.begin());
    if (cut == box.begin || cut == box.end)
        return false;
    // The smaller half is measured, the other is what is left of the box.
    Box parent = box;
    box.end = cut;
    second.begin = cut;
    second.end = parent.end;
    Box& measured = cut - parent.begin <= parent.end - cut ? box : second;
    Box& rest = &measured == &box ? second : box;
    Measure(items, measured);
    rest.w = parent.w - measured.w;
    for (int c = 0; c < 3; ++c) {
        rest.s[c] = parent.s[c] - measured.s[c];
        rest.q[c] = parent.q[c] - measured.q[c];
        rest.low[c] = parent.low[c];
        rest.high[c] = parent.high[c];
    }
    if (&rest == &box)
        box.high[bestAxis] = bestLevel;
    else
        second.low[bestAxis] = bestLevel + 1;
    SetError(rest);
    return true;
}

std::vector<Box> MedianCut(std::vector<Item>& items, int maxColors) {
    auto marginals = std::make_unique<Marginals>();
    std::vector<Box> boxes(1);
    boxes[0].begin = 0;
    boxes[0].end = items.size();
    Measure(items, boxes[0]);
    while (static_cast<int>(boxes.size()) < maxColors) {
        size_t worst = 0;
        for (size_t i = 1; i < boxes.size(); ++i)
            if (boxes[i].error > boxes[worst].error)
                worst = i;
        if (boxes[worst].error <= 0)
            break;
        Box second;
        if (!Split(items, boxes[worst], second, *marginals)) {
            boxes[worst].error = 0;
            continue;
        }
        boxes.push_back(second);
    }
    return boxes;
}

uint32_t Rounded(const double c[3]) {
    const auto channel = [](double v) { return static_cast<int>(std::clamp(v + 0.5, 0.0, 255.0)); };
    return PackRgb(channel(c[0]), channel(c[1]), channel(c[2]));
}

// The item's colour rounded to levels.
void LevelsOf(const Item& it, int& r, int& g, int& b) {
    r = static_cast<int>(it.c[0] + 0.5);
    g = static_cast<int>(it.c[1] + 0.5);
    b = static_cast<int>(it.c[2] + 0.5);
}

// The nearest palette entry of every item, the items shared out among the processor's cores,
// all on one search.
void FindNearest(const std::vector<Item>& items, const std::vector<uint32_t>& palette,
                 std::vector<int>& nearest) {
    nearest.resize(items.size());
    CPaletteSearch search(palette);
    const size_t chunks = items.size() >= kSharedItems ? 4 * size_t(ParallelThreads()) : 1;
    ParallelFor(chunks, [&](size_t chunk, int) {
        const size_t end = items.size() * (chunk + 1) / chunks;
        for (size_t i = items.size() * chunk / chunks; i < end; ++i) {
            int r, g, b;
            LevelsOf(items[i], r, g, b);
            nearest[i] = search.Nearest(r, g, b);
        }
    });
}

// Lloyd passes: every item to its nearest colour, every colour to the mean of its items.
void Refine(const std::vector<Item>& items, std::vector<std::array<double, 3>>& centres) {
    std::vector<uint32_t> palette(centres.size());
    std::vector<double> w(centres.size()), s(centres.size() * 3);
    std::vector<int> nearest;
    for (int pass = 0; pass < kRefinePasses; ++pass) {
        for (size_t k = 0; k < centres.size(); ++k)
            palette[k] = Rounded(centres[k].data());
        FindNearest(items, palette, nearest);
        std::fill(w.begin(), w.end(), 0.0);
        std::fill(s.begin(), s.end(), 0.0);
        // The sums run in item order, whatever the threads did.
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            const int k = nearest[i];
            w[k] += it.w;
            for (int c = 0; c < 3; ++c)
                s[3 * k + c] += it.w * it.c[c];
        }
        for (size_t k = 0; k < centres.size(); ++k)
            if (w[k] > 0)
                for (int c = 0; c < 3; ++c)
                    centres[k][c] = s[3 * k + c] / w[k];
    }
}

} // namespace

std::vector<uint32_t> BuildPalette(const CColorHistogram& histogram, int maxColors) {
    const std::vector<CColorHistogram::Entry> entries = histogram.Entries();
    std::vector<uint32_t> palette;
    if (entries.empty() || maxColors <= 0)
        return palette;
    if (histogram.Shift() == 0 && entries.size() <= size_t(maxColors)) {
        for (const auto& e : entries)
            palette.push_back(e.key);
        return palette;
    }

    std::vector<Item> items;
    items.reserve(entries.size());
    for (const auto& e : entries) {
        const double n = static_cast<double>(e.count);
        const double r = double(e.sumRed) / n, g = double(e.sumGreen) / n,
                     b = double(e.sumBlue) / n;
        items.push_back({{r, g, b}, n, {uint8_t(r), uint8_t(g), uint8_t(b)}});
    }
    const std::vector<Box> boxes = MedianCut(items, maxColors);
    std::vector<std::array<double, 3>> centres;
    centres.reserve(boxes.size());
    for (const Box& b : boxes)
        centres.push_back({b.s[0] / b.w, b.s[1] / b.w, b.s[2] / b.w});
    Refine(items, centres);

    std::unordered_set<uint32_t> seen;
    for (const auto& c : centres) {
        const uint32_t rgb = Rounded(c.data());
        if (seen.insert(rgb).second)
            palette.push_back(rgb);
    }
    return palette;
}

} // namespace QelQuantize
