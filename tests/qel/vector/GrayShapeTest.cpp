#include "PathHelpers.h"
#include "TestImage.h"

#include <gtest/gtest.h>

using namespace QelVecLib;
using qeltest::AddRect;
using qeltest::TestImage;

TEST(FillGrayScaleShape, WritesCoverageAsTheLargerGrey) {
    // Width 5: rows padded to 8 bytes; the padding stays as it was.
    TestImage mask(5, 4, 8, 0);
    mask.Set(0, 0, 200);
    mask.Set(4, 3, 40);
    for (int y = 0; y < 4; ++y)
        mask.Row(y)[5] = 0xAB;
    CQelPathStorage path;
    AddRect(path, 0, 0, 2, 1.5);
    // Mapped to x 0.5 .. 4.5 (x 2 then 0.5 right), y 0 .. 3.
    CQelTransMatrix m = CQelTransMatrixScaling(2, 2);
    m.Multiply(CQelTransMatrixTranslation(0.5, 0));
    FillGrayScaleShape(mask.Header(), path, m, 0xFFFFFFFF);
    const std::vector<uint32_t> expect[4] = {
        {200, 255, 255, 255, 128}, // 200 beats the half coverage
        {128, 255, 255, 255, 128},
        {128, 255, 255, 255, 128},
        {0, 0, 0, 0, 40},
    };
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(mask.RowValues(y), expect[y]) << "row " << y;
        EXPECT_EQ(mask.Row(y)[5], 0xAB);
    }

    // The low byte of the colour is the grey of full coverage.
    TestImage dim(2, 1, 8, 0);
    CQelPathStorage all;
    AddRect(all, 0, 0, 2, 1);
    FillGrayScaleShape(dim.Header(), all, CQelTransMatrix(), 0x80);
    EXPECT_EQ(dim.RowValues(0), (std::vector<uint32_t>{0x80, 0x80}));

    TestImage color(2, 1, 32, 0);
    FillGrayScaleShape(color.Header(), all, CQelTransMatrix(), 0xFF);
    EXPECT_EQ(color.At(0, 0), 0u);
}
