/*
 * Exercises the gradient definition as a plain container of stops, with no rendering and no files.
 * It keeps two separate lists, colours and transparency, each sorted by position, and inserting or
 * moving a stop returns the index where it ended up. Most tests start from TwoStop, whose arrays
 * are exactly full, so the next insertion has to enlarge them. Comparing with operator== then
 * shows that a refused edit left the object as it was, or that a copy is complete.
 */
#include "qel/transform/QelGradientColorsDefine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// nKind keeps the constructor's default, which the first test below expects to be 2.
QelGradientColorStop ColorAt(LONG position, DWORD color = 0, LONG midpoint = 50) {
    QelGradientColorStop s;
    s.nPosition = position;
    s.crColor = color;
    s.nMidpoint = midpoint;
    return s;
}

QelGradientTransparencyStop OpacityAt(LONG position, WORD opacity = 100) {
    return {position, 50, opacity};
}

// Two colour and two transparency stops at 0 and 4096, as the presets are made.
CQelGradientColorsDefine TwoStop(DWORD from = 0xFFFFA0, DWORD to = 0xEF8D31) {
    CQelGradientColorsDefine d;
    // SetSize comes before the stops, since it discards what is there and sets the room to exactly
    // two of each.
    d.SetSize(2, 2);
    d.AddColorStop(ColorAt(0, from));
    d.AddColorStop(ColorAt(4096, to));
    d.AddTransparencyStop(OpacityAt(0));
    d.AddTransparencyStop(OpacityAt(4096));
    return d;
}

std::vector<LONG> ColorPositions(const CQelGradientColorsDefine& d) {
    std::vector<LONG> out;
    for (int i = 0; i < d.GetColorStopCount(); ++i)
        out.push_back(d.GetColorStop(i).nPosition);
    return out;
}

} // namespace

TEST(GradientDefine, StopsMadeByTheProgramHaveTheirDefaults) {
    QelGradientColorStop c;
    EXPECT_EQ(c.nPosition, 0);
    EXPECT_EQ(c.nMidpoint, 50);
    EXPECT_EQ(c.nKind, 2);
    CQelGradientColorsDefine d;
    EXPECT_EQ(d.GetColorStopCount(), 0);
    EXPECT_EQ(d.GetTransparencyStopCount(), 0);
}

TEST(GradientDefine, SetSizeDropsStopsAndAddKeepsPositionOrder) {
    CQelGradientColorsDefine d = TwoStop();
    EXPECT_TRUE(d.SetSize(3, 2));
    EXPECT_EQ(d.GetColorStopCount(), 0);
    EXPECT_EQ(d.GetColorStopCapacity(), 3);
    EXPECT_FALSE(d.SetSize(-1, 2));

    d.SetSize(3, 2);
    // Added as 4096, 0, 1024: the sorted result can only come from the adding itself.
    EXPECT_TRUE(d.AddColorStop(ColorAt(4096, 0x2)));
    EXPECT_TRUE(d.AddColorStop(ColorAt(0, 0x1)));
    EXPECT_TRUE(d.AddColorStop(ColorAt(1024, 0x3)));
    EXPECT_EQ(ColorPositions(d), (std::vector<LONG>{0, 1024, 4096}));
    EXPECT_EQ(d.GetColorStop(0).crColor, 0x1u);
}

TEST(GradientDefine, InsertGoesBehindStopsAtTheSamePosition) {
    CQelGradientColorsDefine d = TwoStop();
    // The return value is the index. Between 0 and 4096 the first stop at 2048 lands at 1, and its
    // twin goes behind it at 2. An insertion may share a position, unlike a move.
    EXPECT_EQ(d.InsertColorStop(ColorAt(2048, 0xA)), 1);
    EXPECT_EQ(d.InsertColorStop(ColorAt(2048, 0xB)), 2);
    EXPECT_EQ(d.GetColorStop(1).crColor, 0xAu);
    EXPECT_EQ(d.GetColorStop(2).crColor, 0xBu);
    EXPECT_EQ(d.InsertTransparencyStop(OpacityAt(0, 7)), 1);
    EXPECT_TRUE(d.HasColorStopAt(2048));
    EXPECT_FALSE(d.HasColorStopAt(2047));
    EXPECT_TRUE(d.HasTransparencyStopAt(0));
}

TEST(GradientDefine, FullArrayGrowsByTheGrowthAndKeepsItsStops) {
    struct Case {
        SHORT growth;
        int grownCapacity;
    };
    // Growth 0 (and below) must still make room: growing by nothing wrote past the array.
    for (Case c : {Case{3, 5}, Case{1, 3}, Case{0, 3}, Case{-2, 3}}) {
        // Room for 2 plus growth 3 gives 5. Growth 1, 0 and -2 all end at 3, as one more place is
        // the least that fits the new stop.
        CQelGradientColorsDefine d = TwoStop(0x111111, 0x222222);
        d.SetGrowth(c.growth);
        ASSERT_EQ(d.GetColorStopCapacity(), 2);
        EXPECT_EQ(d.InsertColorStop(ColorAt(100, 0x333333)), 1) << c.growth;
        EXPECT_EQ(d.GetColorStopCapacity(), c.grownCapacity) << c.growth;
        EXPECT_EQ(d.GetColorStop(0).crColor, 0x111111u);
        EXPECT_EQ(d.GetColorStop(2).crColor, 0x222222u);
        // The transparency array uses the same growth but fills up and grows by itself.
        EXPECT_EQ(d.InsertTransparencyStop(OpacityAt(5, 40)), 1);
        EXPECT_EQ(d.GetTransparencyStopCapacity(), c.grownCapacity);
        EXPECT_EQ(d.GetTransparencyStop(2).nPosition, 4096);
        // Keep inserting past the new capacity, too.
        for (int i = 0; i < 6; ++i)
            d.InsertColorStop(ColorAt(200 + i));
        EXPECT_EQ(d.GetColorStopCount(), 9);
    }
}

TEST(GradientDefine, RemoveOutsideTheListChangesNothing) {
    CQelGradientColorsDefine d = TwoStop();
    const CQelGradientColorsDefine before = d;
    EXPECT_FALSE(d.RemoveColorStop(-1));
    // With two stops, index 2 is the first one past the end.
    EXPECT_FALSE(d.RemoveColorStop(2));
    EXPECT_FALSE(d.RemoveTransparencyStop(2));
    EXPECT_TRUE(d == before);
    // No minimum is kept.
    EXPECT_TRUE(d.RemoveColorStop(0));
    EXPECT_TRUE(d.RemoveColorStop(0));
    EXPECT_EQ(d.GetColorStopCount(), 0);
}

TEST(GradientDefine, MoveStopRefusals) {
    CQelGradientColorsDefine d = TwoStop();
    d.InsertColorStop(ColorAt(2048));
    const CQelGradientColorsDefine before = d;
    // Onto another stop's position: refused, index stays.
    EXPECT_EQ(d.MoveColorStop(0, 4096), 0);
    // Already there.
    EXPECT_EQ(d.MoveColorStop(1, 2048), 1);
    // An index outside the list gives -1, so a caller can tell it from a refused move, which gives
    // back the old index.
    EXPECT_EQ(d.MoveColorStop(-1, 100), -1);
    EXPECT_EQ(d.MoveColorStop(3, 100), -1);
    // The transparency index is checked against the transparency count, not the colour count.
    EXPECT_EQ(d.MoveTransparencyStop(2, 100), -1);
    EXPECT_TRUE(d == before);
}

TEST(GradientDefine, MovedStopKeepsItsFieldsAndFollowsItsPosition) {
    CQelGradientColorsDefine d = TwoStop();
    QelGradientColorStop s = ColorAt(1000, 0xABCDEF, 30);
    s.nKind = 7;
    d.InsertColorStop(s);
    d.InsertColorStop(ColorAt(2000));
    // In 0, 1000, 2000, 4096 the stop at 1000 passes the one at 2000, so its index goes from 1 to
    // 2. Kind 7 and midpoint 30 differ from the defaults, so a stop rebuilt instead of moved would
    // show.
    EXPECT_EQ(d.MoveColorStop(1, 3000), 2);
    EXPECT_EQ(ColorPositions(d), (std::vector<LONG>{0, 2000, 3000, 4096}));
    EXPECT_EQ(d.GetColorStop(2).crColor, 0xABCDEFu);
    EXPECT_EQ(d.GetColorStop(2).nMidpoint, 30);
    EXPECT_EQ(d.GetColorStop(2).nKind, 7);

    d.InsertTransparencyStop({3000, 70, 20});
    EXPECT_EQ(d.MoveTransparencyStop(1, 10), 1);
    EXPECT_EQ(d.GetTransparencyStop(1).nPosition, 10);
    EXPECT_EQ(d.GetTransparencyStop(1).nMidpoint, 70);
    EXPECT_EQ(d.GetTransparencyStop(1).nOpacity, 20);
}

TEST(GradientDefine, EqualityComparesContentNotRoom) {
    const CQelGradientColorsDefine base = TwoStop();
    CQelGradientColorsDefine roomy;
    roomy.SetSize(10, 10);
    roomy.SetGrowth(9);
    roomy.AddColorStop(ColorAt(0, 0xFFFFA0));
    roomy.AddColorStop(ColorAt(4096, 0xEF8D31));
    roomy.AddTransparencyStop(OpacityAt(0));
    roomy.AddTransparencyStop(OpacityAt(4096));
    EXPECT_TRUE(base == roomy);

    using Edit = void (*)(CQelGradientColorsDefine&);
    // Each entry changes a single property, so a field left out of the comparison is named by its
    // index in the failure message.
    const Edit edits[] = {
        [](CQelGradientColorsDefine& d) { d.GetColorStop(1).crColor ^= 1; },
        [](CQelGradientColorsDefine& d) { d.GetColorStop(0).nMidpoint = 49; },
        [](CQelGradientColorsDefine& d) { d.GetColorStop(0).nKind = 1; },
        [](CQelGradientColorsDefine& d) { d.GetTransparencyStop(1).nOpacity = 99; },
        [](CQelGradientColorsDefine& d) { d.GetTransparencyStop(0).nMidpoint = 10; },
        [](CQelGradientColorsDefine& d) { d.MoveColorStop(1, 4000); },
        [](CQelGradientColorsDefine& d) { d.RemoveTransparencyStop(1); },
        [](CQelGradientColorsDefine& d) { d.SetHeaderValue(1); },
        [](CQelGradientColorsDefine& d) { d.SetTable({1}); },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        CQelGradientColorsDefine d = base;
        edits[i](d);
        EXPECT_FALSE(d == base) << "edit " << i;
        EXPECT_FALSE(base == d) << "edit " << i;
    }
}

TEST(GradientDefine, CopiesAreDeep) {
    CQelGradientColorsDefine a = TwoStop();
    a.SetHeaderValue(5);
    a.SetTable({1, 2, 3});
    a.SetGrowth(7);
    CQelGradientColorsDefine b(a), c, e;
    c.Copy(a);
    e.CopyFrom(a);
    for (CQelGradientColorsDefine* d : {&b, &c, &e}) {
        EXPECT_TRUE(*d == a);
        // Growth and capacity are checked separately because operator== ignores them.
        EXPECT_EQ(d->GetGrowth(), 7);
        EXPECT_EQ(d->GetColorStopCapacity(), 2);
        // Changing a value and making the full array grow would both be visible in a if the copies
        // shared its storage.
        d->GetColorStop(0).crColor = 0;
        d->InsertColorStop(ColorAt(5));
    }
    EXPECT_EQ(a.GetColorStop(0).crColor, 0xFFFFA0u);
    EXPECT_EQ(a.GetColorStopCount(), 2);

    CQelGradientColorsDefine f;
    a.CopyTo(f);
    EXPECT_TRUE(f == a);
    // Copying an object onto itself must not clear the data before reading it.
    f.Copy(f);
    EXPECT_TRUE(f == a);
    // One entry over the limit is refused, and the old table of 3 stays.
    EXPECT_FALSE(a.SetTable(std::vector<WORD>(CQelGradientColorsDefine::kMaxTableLength + 1)));
    EXPECT_EQ(a.GetTable().size(), 3u);
}
