// Tileable pixel patterns with crisp edges: rules on whole pixel positions giving a colour index
// (0 ground, 1 motif, 2 accent), repeating within a 24 x 24 tile.
#include "res/generator/Makers.h"
#include "res/generator/Schemes.h"

#include <cstdlib>

namespace ResGen {

namespace {

// The rules have periods of 2, 3, 4, 6, 8 or 12, which all divide 24, so opposite edges meet. A
// new rule needs a period that divides 24 too.
constexpr int kTile = 24;

// Gives 0..n-1 even for negative a: Mod(-1, 8) is 7, where plain % gives -1. A rule testing Mod(x
// - y, 8) < 2 depends on this, as -1 would pass.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

// The digit becomes the colour index directly, so rows may hold only 0, 1 and 2.
int Bitmap8(const char* const rows[8], int x, int y) {
    return rows[Mod(y, 8)][Mod(x, 8)] - '0';
}

const char* const kHeart[8] = {"00000000", "01100110", "11111111", "11111111",
                               "01111110", "00111100", "00011000", "00000000"};
const char* const kStar[8] = {"00010000", "00010000", "11111110", "01111100",
                              "00111000", "01101100", "01000100", "00000000"};
const char* const kAnchor[8] = {"00000000", "00022000", "00211200", "02111120",
                                "02111120", "00211200", "00022000", "00000000"};

using Rule = int (*)(int x, int y);

// Picked by position, so moving an entry changes which picture a number gives. A result outside
// 0..2 would index past the three colours in MakePixelPattern.
const Rule kRules[] = {
    [](int x, int y) { return (x + y) & 1; },
    [](int x, int y) { return ((x / 2) + (y / 2)) & 1; },
    [](int x, int y) { return ((x / 4) + (y / 4)) & 1; },
    [](int x, int y) { return int(Mod(x + y, 4) == 0); },
    [](int x, int y) { return int(Mod(x - y, 6) == 0); },
    [](int x, int y) { return Mod(x + y, 6) == 0 ? 1 : (Mod(x - y, 6) == 0 ? 2 : 0); },
    [](int x, int y) { return int(y % 3 == 0); },
    [](int x, int y) { return int(x % 4 < 2); },
    [](int x, int y) { return int(x % 4 == 0 && y % 4 == 0); },
    [](int x, int y) { return int((x % 4 == 0 && y % 4 == 0) || (x % 4 == 2 && y % 4 == 2)); },
    [](int x, int y) { return int(y % 4 == 0 || Mod(x + ((y / 4) % 2) * 4, 8) == 0); },
    [](int x, int y) { return int(Mod(y + std::abs(x % 8 - 4), 8) == 0); },
    [](int x, int y) { return int(std::abs(x % 8 - 4) + std::abs(y % 8 - 4) == 4); },
    [](int x, int y) { return std::abs(x % 8 - 4) + std::abs(y % 8 - 4) < 3 ? 1 : 0; },
    [](int x, int y) {
        const bool across = ((x / 4) + (y / 4)) & 1;
        return across ? (y % 4 == 0 ? 2 : 1) : (x % 4 == 0 ? 2 : 0);
    },
    [](int x, int y) { return int(x % 8 < 2) + int(y % 8 < 2); },
    [](int x, int y) {
        // The matrix holds 0..15 once each, so < 4 colours 4 of 16 pixels, evenly spread; the next
        // rule's < 12 colours 12.
        static const int bayer[4][4] = {
            {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        return int(bayer[y % 4][x % 4] < 4);
    },
    [](int x, int y) {
        static const int bayer[4][4] = {
            {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        return int(bayer[y % 4][x % 4] < 12);
    },
    [](int x, int y) {
        const int a = x % 6, b = y % 6;
        return int((a == 2 && b >= 1 && b <= 3) || (b == 2 && a >= 1 && a <= 3));
    },
    [](int x, int y) { return Bitmap8(kHeart, x, y); },
    [](int x, int y) { return Bitmap8(kStar, x, y); },
    [](int x, int y) {
        // Squared distance from the middle of the cell's top edge: (2, 1) gives 4 + 1 = 5, the
        // core; (0, 0) gives 16, the ring; (0, 1) gives 17, ground.
        const int a = x % 8 - 4, b = y % 8;
        const int r = a * a + b * b;
        return r >= 9 && r <= 16 ? 1 : (r < 9 ? 2 : 0);
    },
    [](int x, int y) {
        static const int wave[12] = {0, 1, 2, 2, 2, 1, 0, -1, -2, -2, -2, -1};
        return int(Mod(y - wave[x % 12], 6) == 0);
    },
    [](int x, int y) { return int(x % 8 <= y % 8); },
    [](int x, int y) { return int(Mod(x / 2 - y / 2, 4) == 0); },
    [](int x, int y) { return int(x % 8 == 0 || y % 8 == 0); },
    [](int x, int y) { return Bitmap8(kAnchor, x, y); },
    [](int x, int y) { return x % 8 < 4 ? int(Mod(x + y, 8) < 2) : int(Mod(x - y, 8) < 2); },
    [](int x, int y) {
        if (x % 8 == 0 || y % 8 == 0)
            return 2;
        return int(x % 8 == 1 || y % 8 == 1);
    },
    [](int x, int y) {
        // Hashing x and y modulo 12 repeats the speckle twice per side. Requiring the product's
        // top four bits to be below 2 keeps about one pixel in eight; bit 5 of h picks colour 1 or
        // 2.
        const unsigned h = unsigned(x % 12) * 73856093u ^ unsigned(y % 12) * 19349663u;
        return (h * 2654435761u >> 28) < 2 ? int((h >> 5) & 1) + 1 : 0;
    },
};
constexpr int kRuleCount = sizeof kRules / sizeof kRules[0];
static_assert(kRuleCount == 30);

} // namespace

Picture MakePixelPattern(int n) {
    const Rule rule = kRules[n % kRuleCount];
    // 11 shares no factor with 24, so 24 successive numbers take 24 different schemes: n = 0 gives
    // 3, n = 1 gives 14. With the 30 rules, a pairing returns only after 120 numbers.
    const Scheme& s = Schemes()[(n * 11 + 3) % Schemes().size()];
    // Alternate light and dark grounds.
    const Rgb colours[3] = {n % 2 ? s.dark : s.light, n % 2 ? s.accent : s.mid,
                            n % 2 ? s.light : s.dark};
    Picture p(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            p.At(x, y) = colours[rule(x, y)];
    return p;
}

} // namespace ResGen
