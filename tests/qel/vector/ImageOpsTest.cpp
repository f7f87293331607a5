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

const uint32_t kUnder = Bgra(7, 7, 7, 255);

// An image whose every pixel differs: opaque, colour from the position.
TestImage Numbered(int w, int h) {
    TestImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, Bgra(10 * x, 10 * y, 100 + x + y, 255));
    return img;
}

bool InRect(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= x1 && x < x2 && y >= y1 && y < y2;
}

} // namespace

TEST(BuildClipDIB, CopiesSourceInsideThePathOnly) {
    TestImage src = Numbered(8, 6), dst(8, 6, 32, kUnder);
    CQelPathStorage path;
    AddRect(path, 2, 1, 5, 4);
    AddRect(path, 6.5, 0, 8, 1); // a second sub-path, its left pixel half covered
    EXPECT_EQ(BuildClipDIB(dst.Header(), src.Header(), path), TRUE);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            if (InRect(x, y, 2, 1, 5, 4) || (x == 7 && y == 0)) {
                EXPECT_EQ(dst.At(x, y), src.At(x, y)) << x << "," << y;
            } else if (x != 6 || y != 0) {
                EXPECT_EQ(dst.At(x, y), kUnder) << x << "," << y;
            }
        }
    // Half coverage: halfway between the destination and the source, per channel.
    const uint32_t edge = dst.At(6, 0);
    EXPECT_EQ(ChanOf(edge, 0), (7u * 127 + 60 * 128 + 127) / 255);
    EXPECT_EQ(ChanOf(edge, 3), 255u);
}

TEST(BuildClipDIB, RefusesMismatchedOrMissingImages) {
    TestImage a(4, 4), b(4, 5), grey(4, 4, 8);
    CQelPathStorage path;
    AddRect(path, 0, 0, 4, 4);
    EXPECT_EQ(BuildClipDIB(a.Header(), b.Header(), path), FALSE);
    EXPECT_EQ(BuildClipDIB(a.Header(), nullptr, path), FALSE);
    EXPECT_EQ(BuildClipDIB(nullptr, a.Header(), path), FALSE);
    EXPECT_EQ(BuildClipDIB(grey.Header(), a.Header(), path), FALSE);
}

TEST(TransformImage, IdentityReproducesSourceInsideTheClip) {
    TestImage src = Numbered(6, 5), dst(6, 5, 32, kUnder);
    CQelPathStorage clip;
    AddRect(clip, 1, 1, 3, 2);
    // The clip is mapped by its own matrix: (1, 1)-(3, 2) doubled is (2, 2)-(6, 4).
    TransformImage(dst.Header(), src.Header(), CQelTransMatrix(), clip,
                   CQelTransMatrixScaling(2, 2), 5, 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(dst.At(x, y), InRect(x, y, 2, 2, 6, 4) ? src.At(x, y) : kUnder)
                << x << "," << y;
}

TEST(TransformImage, OutsideTheSourceIsTransparent) {
    // Placed 2 pixels to the right: the inverse moves back by 2.
    TestImage src = Numbered(3, 2);
    CQelPathStorage clip;
    AddRect(clip, 0, 0, 6, 2);
    TestImage replaced(6, 2, 32, kUnder), over(6, 2, 32, kUnder);
    TransformImage(replaced.Header(), src.Header(), CQelTransMatrixTranslation(-2, 0), clip,
                   CQelTransMatrix(), 5, 1);
    TransformImage(over.Header(), src.Header(), CQelTransMatrixTranslation(-2, 0), clip,
                   CQelTransMatrix(), 5, 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 5; ++x) {
            EXPECT_EQ(replaced.At(x, y), src.At(x - 2, y));
            EXPECT_EQ(over.At(x, y), src.At(x - 2, y));
        }
        for (int x : {0, 1, 5}) {
            EXPECT_EQ(ChanOf(replaced.At(x, y), 3), 0u) << x; // flag 1 replaces
            EXPECT_EQ(over.At(x, y), kUnder) << x;            // flag 0 composites
        }
    }
}

TEST(TransformImage, SamplesWeightedOnlyByTransparentPixelsAreTransparent) {
    // A transparent column beside an opaque one, stretched: samples between the two centres
    // whose whole weight falls on the transparent side must not divide by a zero alpha total.
    TestImage src(2, 1);
    src.Set(1, 0, Bgra(10, 20, 30, 255));
    CQelPathStorage clip;
    AddRect(clip, 0, 0, 8, 1);
    TestImage dst(8, 1, 32, kUnder);
    TransformImage(dst.Header(), src.Header(), CQelTransMatrixScaling(0.25, 1), clip,
                   CQelTransMatrix(), 5, 1);
    EXPECT_EQ(ChanOf(dst.At(0, 0), 3), 0u);
    EXPECT_EQ(dst.At(7, 0), Bgra(10, 20, 30, 255));
}

TEST(TransformImage, StretchedSourceKeepsOpaqueEdges) {
    // Scaling 3 x 2 up to 7 x 5 (as StretchDib does): every destination pixel lies inside the
    // source, so none turns partly transparent at the edges.
    TestImage src = Numbered(3, 2), dst(7, 5, 32, 0);
    CQelPathStorage clip;
    AddRect(clip, 0, 0, 7, 5);
    TransformImage(dst.Header(), src.Header(), CQelTransMatrixScaling(3.0 / 7, 2.0 / 5), clip,
                   CQelTransMatrix(), 5, 1);
    for (uint32_t p : dst.Pixels())
        EXPECT_EQ(ChanOf(p, 3), 255u);
    EXPECT_EQ(dst.At(0, 0), src.At(0, 0));
    EXPECT_EQ(dst.At(6, 4), src.At(2, 1));
}

TEST(TransformImage, RotatedSourceHasAntiAliasedEdges) {
    // A square turned 45 degrees about its centre, drawn into a clip covering everything.
    TestImage src(10, 10, 32, Bgra(0, 0, 255, 255)), dst(10, 10, 32, 0);
    CQelTransMatrix place = CQelTransMatrixTranslation(-5, -5);
    place.Multiply(CQelTransMatrixRotation(M_PI / 4));
    place.Multiply(CQelTransMatrixTranslation(5, 5));
    CQelTransMatrix inverse = place;
    inverse.Invert();
    CQelPathStorage clip;
    AddRect(clip, 0, 0, 10, 10);
    TransformImage(dst.Header(), src.Header(), inverse, clip, CQelTransMatrix(), 5, 1);
    EXPECT_EQ(dst.At(5, 5), Bgra(0, 0, 255, 255));
    EXPECT_EQ(ChanOf(dst.At(0, 0), 3), 0u);   // corner outside the diamond
    EXPECT_EQ(ChanOf(dst.At(5, 0), 3), 255u); // the diamond's top point reaches y -2
    int partial = 0;
    for (uint32_t p : dst.Pixels())
        partial += ChanOf(p, 3) > 0 && ChanOf(p, 3) < 255;
    EXPECT_GT(partial, 8);
}

TEST(BulidPerspective, ImageRectangleReproducesTheSource) {
    TestImage src = Numbered(7, 5), dst(9, 6, 32, kUnder);
    const double quad[8] = {0, 0, 7, 0, 7, 5, 0, 5};
    BulidPerspective(dst.Header(), src.Header(), quad);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(dst.At(x, y), InRect(x, y, 0, 0, 7, 5) ? src.At(x, y) : kUnder)
                << x << "," << y;
}

TEST(BulidPerspective, TrapezoidStaysInsideItsQuad) {
    // A door half open: the right edge shorter, pixels outside the quad untouched.
    TestImage src(20, 20, 32, Bgra(0, 255, 0, 255)), dst(20, 20, 32, kUnder);
    const double quad[8] = {0, 0, 12, 4, 12, 16, 0, 20};
    BulidPerspective(dst.Header(), src.Header(), quad);
    EXPECT_EQ(dst.At(1, 10), Bgra(0, 255, 0, 255));
    EXPECT_EQ(dst.At(11, 10), Bgra(0, 255, 0, 255));
    EXPECT_EQ(dst.At(11, 1), kUnder);
    EXPECT_EQ(dst.At(13, 10), kUnder);
    EXPECT_EQ(dst.At(11, 18), kUnder);
}

TEST(BulidPerspective, DegenerateQuadDrawsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double quads[][8] = {
        {5, 0, 5, 0, 5, 10, 5, 10},            // an edge-on card: zero width
        {0, 0, 4, 4, 8, 8, 2, 2},              // all on one line
        {0, 0, 10, 0, 10, 10, 10, 5},          // three corners on the right edge
        {0, 0, 10, 0, 10, 10, 0, 0},           // two corners the same
        {0, 0, nan, 0, 10, 10, 0, 10},         // not a number
        {0, 0, 10, 0, 10, inf, 0, 10},         // infinite
        {5, 5, 5, 5, 5, 5, 5, 5},              // a point
        {1e300, 0, -1e300, 0, 0, 1e300, 0, 1}, // far beyond any image
    };
    TestImage src = Numbered(10, 10);
    for (const auto& q : quads) {
        TestImage dst(10, 10, 32, kUnder);
        BulidPerspective(dst.Header(), src.Header(), q);
        for (uint32_t p : dst.Pixels())
            ASSERT_EQ(p, kUnder) << q[0] << " " << q[1] << " " << q[2] << " " << q[3];
    }
    TestImage dst(10, 10, 32, kUnder);
    BulidPerspective(dst.Header(), src.Header(), nullptr);
    BulidPerspective(dst.Header(), nullptr, quads[0]);
    EXPECT_EQ(dst.At(0, 0), kUnder);
}

TEST(BulidPerspective, FoldedQuadDrawsOnlyTheSourceImage) {
    // Corners projected from behind the eye fold the quad into a bow tie whose area holds no
    // image of the source at all: nothing is smeared into it.
    TestImage src = Numbered(10, 10), dst(30, 30, 32, kUnder);
    const double quad[8] = {0, 0, 20, 20, 20, 0, 0, 20};
    BulidPerspective(dst.Header(), src.Header(), quad);
    for (uint32_t p : dst.Pixels())
        ASSERT_EQ(p, kUnder);
}
