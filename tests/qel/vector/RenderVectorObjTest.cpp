/*
 * Builds areas in CQelRenderVectorObj from filled or stroked paths, fills them with a colour, an
 * image or a repeated pattern, and compares pixels of small in-memory images with values worked
 * out by hand. Shapes are added first; a fill then paints their combined area into the image it is
 * given. The last argument of a fill chooses between replacing the old pixels (1) and compositing
 * over them (0). Images start from a known value, so that untouched pixels can be told from
 * painted ones.
 */
#include "PathHelpers.h"
#include "TestImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace QelVecLib;
using qeltest::AddRect;
using qeltest::Bgra;
using qeltest::ChanOf;
using qeltest::TestImage;

namespace {

// Four different channel values, so that a swapped or partly written pixel is noticed too.
const uint32_t kSentinel = Bgra(1, 2, 3, 4);
// A default matrix leaves coordinates as they are, so path units are pixels.
const CQelTransMatrix kIdentity;

// Pixels of the image whose value differs from v.
std::vector<std::pair<int, int>> Changed(TestImage& img, uint32_t v) {
    // Collected row by row from the top, in the same order as RectPixels, because the two lists
    // are compared element by element.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y) != v)
                out.push_back({x, y});
    return out;
}

// x2 and y2 are excluded, as right and bottom are in a RECT.
std::vector<std::pair<int, int>> RectPixels(int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> out;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            out.push_back({x, y});
    return out;
}

} // namespace

TEST(RenderVectorObj, SolidFillCoversInsideAndLeavesOutside) {
    TestImage img(8, 8, 32, kSentinel);
    CQelPathStorage path;
    AddRect(path, 2, 1, 6, 4);
    CQelRenderVectorObj obj;
    obj.AddShapePath(path, kIdentity);
    obj.FillSolidColor(img.Header(), 0xFF332211, 1); // 0xAABBGGRR
    EXPECT_EQ(Changed(img, kSentinel), RectPixels(2, 1, 6, 4));
    // The fill colour has red in its low byte while the image has blue there, so 0x11 moves from
    // the lowest byte to the third.
    EXPECT_EQ(img.At(2, 1), Bgra(0x33, 0x22, 0x11, 0xFF));

    // Through a matrix, with half-covered edge pixels.
    TestImage half(8, 8, 32, 0);
    CQelPathStorage unit;
    AddRect(unit, 0, 0, 1, 1);
    CQelRenderVectorObj scaled;
    CQelTransMatrix m = CQelTransMatrixScaling(3, 2);
    m.Multiply(CQelTransMatrixTranslation(1.5, 2));
    scaled.AddShapePath(unit, m); // x 1.5 .. 4.5, y 2 .. 4
    scaled.FillSolidColor(half.Header(), 0xFF0000FF, 1);
    EXPECT_EQ(half.At(2, 2), Bgra(0, 0, 255, 255));
    // Column 1 is covered from 1.5 on and column 4 up to 4.5. Half coverage becomes alpha 128,
    // while the red stays at its full 255.
    EXPECT_EQ(half.At(1, 3), Bgra(0, 0, 255, 128));
    EXPECT_EQ(half.At(4, 3), Bgra(0, 0, 255, 128));
    EXPECT_EQ(half.At(2, 4), 0u);
    EXPECT_EQ(half.At(5, 3), 0u);
}

TEST(RenderVectorObj, FirstPaintReplacesAndOverComposites) {
    // Half-transparent red on opaque blue and on half-transparent blue.
    struct Case {
        int flag;
        uint32_t under;
        uint32_t expect;
    } cases[] = {
        {1, Bgra(255, 0, 0, 255), Bgra(0, 0, 255, 128)},
        {0, Bgra(255, 0, 0, 255), Bgra(127, 0, 128, 255)},
        // alpha 128 + 128 x 127 / 255 = 192; red weighted 128 x 255 against blue 64 x 255
        {0, Bgra(255, 0, 0, 128), Bgra(85, 0, 170, 192)},
        {0, Bgra(9, 9, 9, 0), Bgra(0, 0, 255, 128)},
    };
    // On opaque blue, compositing gives red 255 x 128 / 255 = 128 and leaves 127 of the blue.
    // Replacing ignores what was below, and a fully transparent pixel below adds none of its
    // colour.
    for (const Case& c : cases) {
        TestImage img(4, 4, 32, c.under);
        CQelPathStorage path;
        AddRect(path, 0, 0, 2, 2);
        CQelRenderVectorObj obj;
        obj.AddShapePath(path, kIdentity);
        obj.FillSolidColor(img.Header(), 0x800000FF, c.flag);
        EXPECT_EQ(img.At(1, 1), c.expect) << "flag " << c.flag << " under " << c.under;
        // (2, 2) lies just outside the square and must keep its value under either flag.
        EXPECT_EQ(img.At(2, 2), c.under);
    }
}

TEST(RenderVectorObj, ClipRectAndDestinationBoundTheArea) {
    TestImage img(6, 5, 32, kSentinel);
    CQelPathStorage path;
    // The path is far larger than the image, so only the clip and the image edges limit the paint.
    AddRect(path, -100, -100, 100, 100);
    const RECT clip{1, 2, 4, 9}; // right and bottom excluded; bottom beyond the image
    CQelRenderVectorObj obj;
    obj.AddShapePath(path, kIdentity, &clip);
    obj.FillSolidColor(img.Header(), 0xFFFFFFFF, 0);
    // The clip's bottom 9 is cut to the image height 5, which leaves x 1 .. 3 and y 2 .. 4.
    EXPECT_EQ(Changed(img, kSentinel), RectPixels(1, 2, 4, 5));

    // Each added path keeps its own clip.
    TestImage two(6, 5, 32, kSentinel);
    const RECT left{0, 0, 1, 1}, right{5, 4, 6, 5};
    CQelRenderVectorObj pair;
    pair.AddShapePath(path, kIdentity, &left);
    pair.AddShapePath(path, kIdentity, &right);
    pair.FillSolidColor(two.Header(), 0xFFFFFFFF, 1);
    // Both paths cover the whole image, so the two corner pixels show that the clips are neither
    // replaced by the later one nor intersected.
    EXPECT_EQ(Changed(two, kSentinel), (std::vector<std::pair<int, int>>{{0, 0}, {5, 4}}));
}

TEST(RenderVectorObj, NonZeroWindingAcrossPaths) {
    TestImage img(10, 4, 32, 0);
    CQelPathStorage outer, same, hole;
    AddRect(outer, 0, 0, 6, 4);
    AddRect(same, 4, 0, 10, 4); // overlaps outer in the same direction
    hole.move_to(1, 1);         // counter-clockwise inside outer
    hole.line_to(1, 3);
    hole.line_to(3, 3);
    hole.line_to(3, 1);
    hole.close_polygon();
    // Winding counts add up over all added paths: 1 + 1 = 2 where outer and same overlap, which
    // still fills, and 1 - 1 = 0 inside hole, which does not. An even-odd rule would leave the
    // overlap empty.
    CQelRenderVectorObj obj;
    obj.AddShapePath(outer, kIdentity);
    obj.AddShapePath(same, kIdentity);
    obj.AddShapePath(hole, kIdentity);
    obj.FillSolidColor(img.Header(), 0x80FFFFFF, 1);
    EXPECT_EQ(ChanOf(img.At(5, 1), 3), 128u); // covered twice, painted once
    EXPECT_EQ(ChanOf(img.At(0, 1), 3), 128u);
    EXPECT_EQ(img.At(2, 2), 0u); // the hole
}

TEST(RenderVectorObj, StrokeIsMadeInPathSpaceThenMapped) {
    CQelPathStorage line;
    line.move_to(2, 2);
    line.line_to(8, 2);
    // Width 2 in path space, doubled by the matrix: rows 2 .. 5 after mapping y 2 -> 4.
    TestImage img(20, 10, 32, 0);
    // The stroke of the line at y 2 spans y 1 .. 3, which the matrix doubles to 2 .. 6. Stroking
    // after the mapping would cover only y 3 .. 5.
    CQelRenderVectorObj obj;
    obj.AddShapeStrokenPath(line, CQelTransMatrixScaling(2, 2), 2);
    obj.FillSolidColor(img.Header(), 0xFFFFFFFF, 1);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(img.At(10, y), (y >= 2 && y < 6) ? 0xFFFFFFFFu : 0u) << "row " << y;
    // Round caps reach width / 2 beyond the ends (x 4 - 2 and 16 + 2).
    EXPECT_GT(ChanOf(img.At(2, 4), 3), 100u);
    EXPECT_EQ(img.At(1, 4), 0u);
    // The caps curve away inside columns 2 and 17, so these pixels are partly covered and get a
    // lower bound instead of an exact alpha.
    EXPECT_GT(ChanOf(img.At(17, 4), 3), 100u);
    EXPECT_EQ(img.At(18, 4), 0u);

    // A width of 0 adds no area at all, not even a hairline.
    TestImage none(8, 8, 32, kSentinel);
    CQelRenderVectorObj zero;
    zero.AddShapeStrokenPath(line, kIdentity, 0);
    zero.FillSolidColor(none.Header(), 0xFFFFFFFF, 1);
    EXPECT_TRUE(Changed(none, kSentinel).empty());
}

TEST(RenderVectorObj, ImageFillStretchesSourcePixels) {
    // A 2 x 2 source over a 4 x 4 square: every corner pixel is its source pixel (edges
    // clamped), inner pixels blend a quarter of the neighbour in.
    TestImage src(2, 2);
    src.Set(0, 0, Bgra(0, 0, 200, 255));
    src.Set(1, 0, Bgra(0, 200, 0, 255));
    src.Set(0, 1, Bgra(200, 0, 0, 255));
    src.Set(1, 1, Bgra(40, 40, 40, 255));
    TestImage img(6, 6, 32, kSentinel);
    CQelPathStorage path;
    AddRect(path, 0, 0, 4, 4);
    CQelRenderVectorObj obj;
    obj.AddShapePath(path, kIdentity);
    // The matrix maps the destination to the source, so 0.5 enlarges twofold. Samples are taken at
    // pixel centres: pixel 1 has its centre at 1.5, which is 0.75 in the source and 0.25 past the
    // centre of source pixel 0. The neighbour therefore weighs 1/4: red 200 x 3/4 = 150, green 200
    // / 4 = 50.
    obj.FillImage(img.Header(), src.Header(), CQelTransMatrixScaling(0.5, 0.5), 1);
    EXPECT_EQ(img.At(0, 0), src.At(0, 0));
    EXPECT_EQ(img.At(3, 0), src.At(1, 0));
    EXPECT_EQ(img.At(0, 3), src.At(0, 1));
    EXPECT_EQ(img.At(3, 3), src.At(1, 1));
    EXPECT_EQ(img.At(1, 0), Bgra(0, 50, 150, 255)); // 3/4 of (0, 0), 1/4 of (1, 0)
    // Clamping extends the colours of the source's edge, not the painted area: column 4 and row 4
    // lie outside the path.
    EXPECT_EQ(img.At(4, 0), kSentinel);
    EXPECT_EQ(img.At(0, 4), kSentinel);
}

TEST(RenderVectorObj, ImageSamplesWeighTransparentPixelsOut) {
    TestImage src(2, 1);
    src.Set(0, 0, Bgra(0, 0, 255, 255));
    src.Set(1, 0, Bgra(255, 255, 255, 0)); // transparent white
    TestImage img(4, 1, 32, 0);
    CQelPathStorage path;
    AddRect(path, 0, 0, 4, 1);
    CQelRenderVectorObj obj;
    obj.AddShapePath(path, kIdentity);
    obj.FillImage(img.Header(), src.Header(), CQelTransMatrixScaling(0.5, 1), 1);
    // Pixel 1 samples 3/4 red, 1/4 transparent: pure red, alpha 3/4.
    EXPECT_EQ(img.At(1, 0), Bgra(0, 0, 255, 191));
    // The mirrored case: 1/4 red gives alpha 255 / 4, rounded to 64, and the white of the
    // transparent pixel must not tint it.
    EXPECT_EQ(img.At(2, 0), Bgra(0, 0, 255, 64));
}

TEST(RenderVectorObj, PatternTilesInBothDirections) {
    TestImage pattern(2, 2);
    const uint32_t colors[4] = {Bgra(10, 0, 0, 255), Bgra(0, 20, 0, 255), Bgra(0, 0, 30, 255),
                                Bgra(40, 40, 40, 255)};
    // The index runs row by row: i % 2 is the column and i / 2 the row.
    for (int i = 0; i < 4; ++i)
        pattern.Set(i % 2, i / 2, colors[i]);
    TestImage img(7, 5, 32, 0);
    CQelPathStorage path;
    AddRect(path, 0, 0, 7, 5);
    CQelRenderVectorObj obj;
    obj.AddShapePath(path, kIdentity);
    // The pattern placed at (1, 0): its inverse moves back by 1.
    obj.FillPattern(img.Header(), pattern.Header(), CQelTransMatrixTranslation(-1, 0), 0);
    // Column 0 reads pattern column -1, which wraps round to 1. Adding 1 instead of subtracting it
    // gives the same column and keeps the index from going negative.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(img.At(x, y), colors[((x + 1) % 2) + 2 * (y % 2)]) << x << "," << y;
}

TEST(RenderVectorObj, AreaStaysForFurtherFills) {
    // The images differ in size, so the kept area must not depend on the one that was filled
    // first.
    TestImage a(4, 4, 32, 0), b(3, 3, 32, 0);
    CQelPathStorage path;
    AddRect(path, 1, 1, 3, 3);
    CQelRenderVectorObj obj;
    obj.AddShapePath(path, kIdentity);
    obj.FillSolidColor(a.Header(), 0xFFFFFFFF, 1);
    obj.FillSolidColor(b.Header(), 0xFFFFFFFF, 1);
    EXPECT_EQ(Changed(a, 0), RectPixels(1, 1, 3, 3));
    EXPECT_EQ(Changed(b, 0), RectPixels(1, 1, 3, 3));
}

TEST(RenderVectorObj, BadInputPaintsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CQelPathStorage bad;
    bad.move_to(0, 0);
    bad.line_to(nan, 4);
    bad.line_to(4, 4);
    CQelPathStorage huge;
    huge.move_to(0, 0);
    // The numbers are finite but far beyond any pixel range, and they stand in a curve that has to
    // be flattened first.
    huge.curve4(1e300, 0, 0, -1e300, 4, 4);
    CQelPathStorage good;
    AddRect(good, 0, 0, 4, 4);

    TestImage img(4, 4, 32, kSentinel);
    {
        // One object collects a NaN vertex, an enormous curve, a NaN stroke width and a NaN
        // matrix; a single one of them adding area would change the image.
        CQelRenderVectorObj obj;
        obj.AddShapePath(bad, kIdentity);
        obj.AddShapePath(huge, kIdentity);
        obj.AddShapeStrokenPath(good, kIdentity, nan);
        obj.AddShapePath(good, CQelTransMatrix(nan, 0, 0, 1, 0, 0));
        obj.FillSolidColor(img.Header(), 0xFFFFFFFF, 1);
    }
    EXPECT_TRUE(Changed(img, kSentinel).empty());

    // From here on the area is good and the arguments of the fills are bad: a missing or 8-bit
    // destination, a missing or 8-bit source, and a NaN in the image matrix.
    CQelRenderVectorObj obj;
    obj.AddShapePath(good, kIdentity);
    TestImage grey(4, 4, 8), wrongSource(2, 2, 8);
    obj.FillSolidColor(nullptr, 0xFFFFFFFF, 1);
    obj.FillSolidColor(grey.Header(), 0xFFFFFFFF, 1);
    obj.FillImage(img.Header(), nullptr, kIdentity, 1);
    obj.FillImage(img.Header(), wrongSource.Header(), kIdentity, 1);
    obj.FillPattern(img.Header(), wrongSource.Header(), kIdentity, 1);
    obj.FillImage(img.Header(), img.Header(), CQelTransMatrix(0, 0, 0, 0, nan, 0), 1);
    EXPECT_TRUE(Changed(img, kSentinel).empty());
    EXPECT_EQ(grey.At(0, 0), 0u);
}
