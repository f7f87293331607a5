// The numbers behind the property bars: rounding into edits, proportions and percentage ranges.
#include "model/object/PropertyMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace PropertyMath;

// Results outside the int range are held at INT_MAX or INT_MIN, so 3e9 and infinity both give
// INT_MAX, while NaN gives 0. Halves round upwards rather than away from zero: 10.5 becomes 11,
// but -10.5 becomes -10.
TEST(PropertyMath, RoundingSaturatesInsteadOfOverflowing) {
    const struct {
        double value;
        int floor, round;
    } cases[] = {
        {10.4, 10, 10},           {10.5, 10, 11},
        {-10.5, -11, -10},        {3e9, INT_MAX, INT_MAX},
        {-3e9, INT_MIN, INT_MIN}, {std::numeric_limits<double>::infinity(), INT_MAX, INT_MAX},
        {std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
    }
}

TEST(PropertyMath, WholePercentIsWhatWasTypedAndCutsTheRest) {
    // Most hundredths have no exact binary form: 0.29 * 100 comes out just under 29, so a plain
    // truncation would show 28 after the user typed 29. The loop guards the whole range from 0 to
    // 100 against that.
    for (int typed = 0; typed <= 100; ++typed)
        EXPECT_EQ(WholePercent(typed * 0.01), typed) << typed;
    // Real fractions of a percent are cut downwards, also below zero: 0.295 shows 29 and -0.015
    // shows -2.
    const std::pair<double, int> cases[] = {
        {0.29, 29},  {0.58, 58},   {0.295, 29},       {0.2899, 28},
        {0.999, 99}, {-0.015, -2}, {std::nan(""), 0},
    };
    for (auto [fraction, shown] : cases)
        EXPECT_EQ(WholePercent(fraction), shown) << fraction;
}

TEST(PropertyMath, ShownRotationStaysBelow360) {
    // Rounding has to come before the wrap: 359.6 rounds to 360 and then shows as 0, whereas
    // wrapping first would leave 360 on display.
    const std::pair<double, int> cases[] = {{0, 0},   {0.4, 0},   {359.4, 359}, {359.6, 0},
                                            {360, 0}, {89.5, 90}, {-0.4, 0},    {720.2, 0}};
    for (auto [degrees, shown] : cases)
        EXPECT_EQ(ShownRotation(degrees), shown) << degrees;
}

TEST(PropertyMath, KeepRatioSide) {
    // The other side is side * to / from, rounded and then held to the range: 150 * 50 / 100 = 75.
    // A from below 1, tried here as 0 and 0.5, gives no value, and a huge to ends at 2000 instead
    // of overflowing.
    const struct {
        int side;
        double from, to;
        std::optional<int> other;
    } cases[] = {
        {150, 100, 50, 75},
        {1800, 100, 50, 900},
        {2000, 10, 20, 2000}, // 4000 held to the range
        {1, 100, 1, 1},       // 0.01 held up to 1
        {58, 50, 50, 58},     // a square stays square
        {60, 58, 57, 59},     // 58.97 to the nearest pixel
        {33, 100, 50, 17},    // a half pixel rounds up
        {50, 30, 20, 33},     // and back: 33 of 20 x 30 is 49.5, so 50
        {33, 20, 30, 50},
        {50, 0, 50, std::nullopt},
        {50, 0.5, 50, std::nullopt},
        {50, 1, 1e300, 2000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepRatioSide(c.side, c.from, c.to, kMinSide, kMaxSide), c.other)
            << c.side << " of " << c.from << " x " << c.to;
}

// The limits are 100 / size rounded up and 200000 / size rounded down, neither below 1. For 40000
// the minimum 0.0025 becomes 1 and the maximum is 5.
TEST(PropertyMath, PercentRangeGivesOneTo2000Pixels) {
    const struct {
        double size;
        int minimum, maximum;
    } cases[] = {
        {48, 3, 4166},                   // 2.08 % up to 3, 4166.67 % down
        {100, 1, 2000},                  // exactly 1 %
        {1, 100, 200000}, {40000, 1, 5}, // never under 1 %
        {1e9, 1, 1},
    };
    for (const auto& c : cases) {
        const auto range = PercentRange(c.size);
        // Stops the test here if there is no range, because the next lines dereference the
        // optional.
        ASSERT_TRUE(range) << c.size;
        EXPECT_EQ(range->minimum, c.minimum) << c.size;
        EXPECT_EQ(range->maximum, c.maximum) << c.size;
    }
    EXPECT_FALSE(PercentRange(0));
    EXPECT_FALSE(PercentRange(0.9));
    EXPECT_FALSE(PercentRange(std::nan("")));
}
