// The program that uses the library builds effects with their constructors and sets fields
// through the classes: the arguments must land in the right fields, and copies keep them all.
#include "effects/QelImgEffect.h"

#include <gtest/gtest.h>

using namespace QelImgEffectLib;

TEST(Construction, ArgumentsLandInTheirFields) {
    const CClockWipeEffect clock(true, 4, 3);
    EXPECT_EQ(clock.m_columns, 4);
    EXPECT_EQ(clock.m_rows, 3);
    EXPECT_TRUE(clock.m_counterTurn);
    const CArcsWipeEffect arcs(6);
    EXPECT_EQ(arcs.m_startAngle, 0);
    EXPECT_EQ(arcs.m_sectors, 6);
    // The blinds' rows flag is stored inverted from the constructor's bool.
    EXPECT_EQ(CJalousieEffect(true, 0.2).m_rows, 0);
    EXPECT_EQ(CJalousieEffect(false, 0.2).m_rows, 1);
    EXPECT_EQ(CJalousieEffect(false, 0.2).m_fraction, 0.2);
    const CDirectionSenseMosaicEffect sense(9, 2);
    EXPECT_EQ(sense.m_fieldSize, 9);
    EXPECT_EQ(sense.m_direction, 2);
    const CLightEffect light(135, 3, 10);
    EXPECT_EQ(light.m_angle, 135);
    EXPECT_EQ(light.m_bandWidth, 3);
    EXPECT_EQ(light.m_glowWidth, 10);
    EXPECT_EQ(CThawingEffect().m_largestBlock, 40);
    const CBarsEffect bars(true, 0.3);
    EXPECT_TRUE(bars.m_horizontal);
    EXPECT_EQ(bars.m_fraction, 0.3);
    const CSideRollEffect roll(2, 0.25);
    EXPECT_EQ(roll.m_side, 2);
    EXPECT_EQ(roll.m_fraction, 0.25);
    // The two ints nothing reads start at 0.
    EXPECT_EQ(CEyeOpenEffect().m_reserved, 0);
    EXPECT_EQ(CQuatersSliderEffect().m_reserved, 0);
}

TEST(Construction, CopiesKeepEveryField) {
    CEyeOpenEffect eye;
    eye.m_reserved = 77;
    CQuatersSliderEffect slider;
    slider.m_reserved = -5;
    EXPECT_EQ(CEyeOpenEffect(eye).m_reserved, 77);
    EXPECT_EQ(CQuatersSliderEffect(slider).m_reserved, -5);
    CEyeOpenEffect eye2;
    eye2 = eye;
    EXPECT_EQ(eye2.m_reserved, 77);

    CRowSpreadEffect spread(5, 0.125);
    CRowSpreadEffect other(0, 0.5);
    other = spread;
    EXPECT_EQ(other.m_type, 5);
    EXPECT_EQ(other.m_fraction, 0.125);
    CFlip3DEffect flip(false, true);
    CFlip3DEffect flipCopy(flip);
    EXPECT_FALSE(flipCopy.m_verticalAxis);
    EXPECT_TRUE(flipCopy.m_reverse);
    CBrightnessContrastEffect bc(90, 10);
    CBrightnessContrastEffect bcCopy(1, 2);
    bcCopy = bc;
    EXPECT_EQ(bcCopy.m_brightness, 90);
    EXPECT_EQ(bcCopy.m_contrast, 10);

    // A path wipe built by copy still renders through its own outline.
    CShapeWipeEffect* wipe = new CEyeOpenEffect(eye);
    CWipePath path;
    wipe->CreateWipePath({5, 5}, 0.5, path);
    EXPECT_GT(path.total_vertices(), 0u);
    delete wipe;
}
