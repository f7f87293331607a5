// Every paint kind filling a small square path: pixels inside carry the paint, pixels outside
// stay; gradients run the way their angle, reverse flag and the element's matrix say.
#include "dib/DibTestUtil.h"
#include "model/paint/RenderPaint.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using QelVecLib::CQelPathStorage;
using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixRotation;
using QelVecLib::CQelTransMatrixTranslation;

// The image is square, and its border around the path gives pixels a fill must leave alone.
constexpr int kSize = 16;

// The square (2, 2)-(12, 12).
CQelPathStorage Square() {
    CQelPathStorage path;
    path.move_to(2, 2);
    path.line_to(12, 2);
    path.line_to(12, 12);
    path.line_to(2, 12);
    path.close_polygon();
    return path;
}

// Returns the lowest byte, the blue channel; in a gradient from black to white the three channels
// are equal, so one is enough.
int Grey(const BITMAPINFOHEADER* dib, int x, int y) {
    return static_cast<int>(GetPx(dib, x, y) & 0xFF);
}

// Black at the start, white at the end, opaque.
CQelGradientColorsDefine BlackToWhite() {
    // Stop positions run from 0 at the start to 4096 at the end. Opacity has stops of its own,
    // both at 100 percent here.
    CQelGradientColorsDefine d;
    d.SetSize(2, 2);
    d.AddColorStop({0, 50, 0x000000, 2});
    d.AddColorStop({4096, 50, 0xFFFFFF, 2});
    d.AddTransparencyStop({0, 50, 100});
    d.AddTransparencyStop({4096, 50, 100});
    return d;
}

// Paints onto a new 32-bit image and hands it to the caller, who owns it. The path is built afresh
// for each call, and the default matrix leaves it where it is.
DibPtr FillSquare(const RenderPaint& paint, const CQelTransMatrix& m = CQelTransMatrix(),
                  int flag = 1) {
    DibPtr dib(CreateDibImage(kSize, kSize, 32, 0));
    CQelPathStorage path = Square();
    paint.Fill(dib.get(), path, m, flag);
    return dib;
}

// The rectangle is half open: (2, 2, 12, 12) excludes pixels 2 to 11 from the check. The rest must
// still be 0, so this suits only images that started out blank.
void ExpectOutsideUntouched(const BITMAPINFOHEADER* dib, int x0, int y0, int x1, int y1) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) {
                ASSERT_EQ(GetPx(dib, x, y), 0u) << x << "," << y;
            }
        }
    }
}

TEST(PaintFill, SolidForcesOpaqueColour) {
    RenderPaint p;
    // RGB puts red in the lowest byte, while a pixel has it in bits 16 to 23, so the channels must
    // be swapped to give 0xFF102030. The 0x7F in the top byte must not come through as alpha.
    p.m_crColor = 0x7F000000 | RGB(0x10, 0x20, 0x30);
    DibPtr dib = FillSquare(p);
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x)
            ASSERT_EQ(GetPx(dib.get(), x, y), 0xFF102030u) << x << "," << y;
    ExpectOutsideUntouched(dib.get(), 2, 2, 12, 12);
}

struct GradientCase {
    const char* name;
    int mode, angle, reverse;
    POINT dark, bright; // square pixels where the start and the end colours show
};

TEST(PaintFill, GradientRunsByModeAngleAndReverse) {
    // The square covers pixels 2 to 11 with its middle near (7, 7), and each case names one pixel
    // near either end of the colour run. A reflected gradient is dark at both borders and bright
    // in the middle. In the angle cases the two pixels lie on either side of the starting ray,
    // where the sweep jumps from its end back to its start.
    const GradientCase cases[] = {
        {"linear 0", kLinearGradient, 0, 0, {2, 7}, {11, 7}},
        {"linear 0 reversed", kLinearGradient, 0, 1, {11, 7}, {2, 7}},
        {"linear 90 runs up", kLinearGradient, 90, 0, {7, 11}, {7, 2}},
        {"linear 180", kLinearGradient, 180, 0, {11, 7}, {2, 7}},
        {"linear 270 runs down", kLinearGradient, 270, 0, {7, 2}, {7, 11}},
        {"linear 45 up-right", kLinearGradient, 45, 0, {2, 11}, {11, 2}},
        {"reflected ends", kReflectedGradient, 0, 0, {2, 7}, {7, 7}},
        {"reflected other end", kReflectedGradient, 0, 0, {11, 7}, {7, 7}},
        {"radial", kRadialGradient, 0, 0, {7, 7}, {2, 2}},
        {"radial reversed", kRadialGradient, 0, 1, {2, 2}, {7, 7}},
        {"diamond", kDiamondGradient, 0, 0, {7, 7}, {11, 7}},
        // The sweep starts at the angle and turns counter-clockwise.
        {"angle 0", kAngleGradient, 0, 0, {10, 6}, {10, 8}},
        {"angle 180", kAngleGradient, 180, 0, {4, 8}, {4, 6}},
    };
    for (const GradientCase& c : cases) {
        RenderPaint p;
        p.m_nKind = RenderPaint::kGradient;
        p.m_Gradient = BlackToWhite();
        p.m_nGradientMode = c.mode;
        p.m_nAngle = c.angle;
        p.m_nReverse = c.reverse;
        DibPtr dib = FillSquare(p);
        // The margin of 100 grey levels proves the direction without depending on exact
        // interpolation.
        EXPECT_LT(Grey(dib.get(), c.dark.x, c.dark.y) + 100,
                  Grey(dib.get(), c.bright.x, c.bright.y))
            << c.name;
        EXPECT_EQ(GetPx(dib.get(), 7, 7) >> 24, 0xFFu) << c.name;
        ExpectOutsideUntouched(dib.get(), 2, 2, 12, 12);
    }
}

// The gradient belongs to the path: the element's matrix carries it along.
TEST(PaintFill, GradientFollowsTheMatrix) {
    RenderPaint p;
    p.m_nKind = RenderPaint::kGradient;
    p.m_Gradient = BlackToWhite();

    // Shifted by 3, the square covers x from 5 to 14. Its start and end colours move to those
    // columns, and column 3, inside the square before, stays blank.
    DibPtr moved = FillSquare(p, CQelTransMatrixTranslation(3, 0));
    EXPECT_LT(Grey(moved.get(), 5, 7), 30);
    EXPECT_GT(Grey(moved.get(), 14, 7), 225);
    EXPECT_EQ(GetPx(moved.get(), 3, 7), 0u);

    // A quarter turn counter-clockwise on screen about the square's centre: the start, on the
    // left, comes to the bottom.
    CQelTransMatrix turn = CQelTransMatrixTranslation(-7, -7);
    // The order matters: the centre goes to the origin, the turn is applied, and the centre goes
    // back. With y pointing down, a negative angle turns counter-clockwise on screen, so the left
    // edge's middle, at (-5, 0) from the centre, goes to (0, 5), below it.
    turn.Multiply(CQelTransMatrixRotation(-std::numbers::pi / 2))
        .Multiply(CQelTransMatrixTranslation(7, 7));
    DibPtr turned = FillSquare(p, turn);
    EXPECT_LT(Grey(turned.get(), 7, 11), 30);
    EXPECT_GT(Grey(turned.get(), 7, 2), 225);
}

TEST(PaintFill, GradientOpacityAndComposeFlag) {
    RenderPaint p;
    p.m_nKind = RenderPaint::kGradient;
    p.m_Gradient = BlackToWhite();
    // Both stops are changed, so the opacity is 50 percent along the whole gradient, or about 128
    // of 255.
    p.m_Gradient.GetTransparencyStop(0).nOpacity = 50;
    p.m_Gradient.GetTransparencyStop(1).nOpacity = 50;

    DibPtr fresh = FillSquare(p, CQelTransMatrix(), 1);
    EXPECT_NEAR(int(GetPx(fresh.get(), 7, 7) >> 24), 128, 2);

    // Over an opaque red image the half-opaque gradient composites.
    DibPtr over = Filled32(kSize, kSize, 0xFFFF0000);
    // Here the flag is 0 and the image already has content, unlike the fill above onto a blank
    // one.
    CQelPathStorage path = Square();
    p.Fill(over.get(), path, CQelTransMatrix(), 0);
    const uint32_t px = GetPx(over.get(), 2, 7); // black at half opacity over red
    EXPECT_EQ(px >> 24, 0xFFu);
    // Half of red's 255 remains under the black, about 128, while the alpha of the opaque
    // background stays full.
    EXPECT_NEAR(int((px >> 16) & 0xFF), 128, 3);
    EXPECT_EQ(GetPx(over.get(), 0, 0), 0xFFFF0000u);
}

TEST(PaintFill, ImageIsStretchedOverTheBox) {
    CImageSource* source = new CFileImageSource(1, 2, "/two.png");
    // The pointer is released from its holder, so the source takes over the image.
    source->SetImage(Make32(2, 1, {0xFFFF0000, 0xFF0000FF}).release());
    RenderPaint p;
    p.m_nKind = RenderPaint::kImage;
    p.SetImage(source);
    DibPtr dib = FillSquare(p);
    // Two source pixels are spread over ten columns, so red covers about x = 2 to 6 and blue 7 to
    // 11. Columns 3 and 10 are well away from the seam, where smoothing could mix the colours.
    for (int y = 2; y < 12; ++y) {
        EXPECT_EQ(GetPx(dib.get(), 3, y), 0xFFFF0000u) << y;
        EXPECT_EQ(GetPx(dib.get(), 10, y), 0xFF0000FFu) << y;
    }
    ExpectOutsideUntouched(dib.get(), 2, 2, 12, 12);
}

TEST(PaintFill, PatternIsTiledFromTheBoxCorner) {
    CImageSource* source = new CResImageSource(280);
    source->SetImage(Make32(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}).release());
    RenderPaint p;
    p.m_nKind = RenderPaint::kPattern;
    p.SetPattern(source);
    DibPtr dib = FillSquare(p);
    // Subtracting 2 counts from the box corner: (2, 2) is red, (3, 2) green and (2, 3) blue.
    // Unlike the stretched image, each tile pixel appears at its own size.
    const uint32_t tile[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFFFF}};
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x)
            ASSERT_EQ(GetPx(dib.get(), x, y), tile[(y - 2) % 2][(x - 2) % 2]) << x << "," << y;
    ExpectOutsideUntouched(dib.get(), 2, 2, 12, 12);
}

TEST(PaintFill, PaintsNothing) {
    RenderPaint unknown;
    unknown.m_nKind = 7;
    RenderPaint noImage;
    noImage.m_nKind = RenderPaint::kImage;
    RenderPaint noPixels;
    noPixels.m_nKind = RenderPaint::kPattern;
    // The source exists but was given no image, a different case from noImage, which has no source
    // at all.
    noPixels.SetPattern(new CResImageSource(280));
    RenderPaint badMode;
    badMode.m_nKind = RenderPaint::kGradient;
    badMode.m_nGradientMode = 9; // a transparent gradient image
    // The background is opaque and not blank, so a fill that cleared the pixels would be noticed
    // as well as one that painted.
    for (const RenderPaint* p : {&unknown, &noImage, &noPixels, &badMode}) {
        DibPtr dib = Filled32(kSize, kSize, 0xFF336699);
        CQelPathStorage path = Square();
        p->Fill(dib.get(), path, CQelTransMatrix(), 0);
        EXPECT_EQ(Pixels(dib.get()), std::vector<uint32_t>(kSize * kSize, 0xFF336699u));
    }
}

} // namespace
