// The option pages' table against the items: every item with settings has its page, the texts
// agree with the ranges, each radio group opens with one radio on, values are written only when
// they change; and a clone of an item renders what the item renders.
#include "animation/effects/EffectPageTable.h"
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/EffectItemTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>

using namespace effect_items_test;

namespace {

// Both edit kinds hold a number between minimum and maximum, so the tests treat them alike. Radios
// are judged by their value and checks by on or off.
bool IsEdit(const SPageControl& c) {
    return c.kind == EPageControlKind::kSliderEdit || c.kind == EPageControlKind::kDigitalEdit;
}

// A control without a group gives the empty string, since a std::string cannot be made from null.
// Radios without a group are thus counted together as one.
std::string GroupOf(const SPageControl& c) {
    return c.group ? c.group : "";
}

// Gives every control of the item's page a value other than its default: edits their far end,
// each radio group its last radio, checks the other state.
void ChangeEverySetting(CTransitionEffect& item) {
    // Items without settings have no page and are left as they are.
    const SPageRow* page = FindEffectPage(item.GetOptionsDialogId());
    if (!page)
        return;
    // Radios are written one after another in page order, so the last one of a group is the one
    // that stays on.
    for (const SPageControl& c : page->controls) {
        // Read before writing, because the new value depends on it: an edit goes to its maximum,
        // or to its minimum if it already stands at the maximum.
        const int held = ReadPageControl(c, item);
        if (IsEdit(c))
            WritePageControl(c, item, held == c.maximum ? c.minimum : c.maximum);
        else if (c.kind == EPageControlKind::kRadio)
            WritePageControl(c, item, c.value);
        else if (c.kind == EPageControlKind::kCheck)
            WritePageControl(c, item, held ? 0 : 1);
    }
}

} // namespace

TEST(EffectPageTable, EveryItemWithSettingsHasItsPage) {
    CEffectItemSet set;
    std::set<std::string> classes;
    int withPage = 0;
    for (int i = 0; i < kEffectItemCount; ++i) {
        CTransitionEffect& item = *set.GetItem(i);
        const SPageRow* page = FindEffectPage(item.GetOptionsDialogId());
        // Checks both directions: an item with a dialog id has a page, and an item with id 0 has
        // none.
        EXPECT_EQ(page != nullptr, item.GetOptionsDialogId() != 0) << item.GetName();
        if (!page)
            continue;
        ++withPage;
        classes.insert(page->className);
        EXPECT_FALSE(page->controls.empty()) << page->className;
    }
    // 33 items share 30 page classes, so some pages serve more than one item. The table also has
    // 30 rows, which leaves no row without an item.
    EXPECT_EQ(withPage, 33);
    EXPECT_EQ(classes.size(), 30u);
    EXPECT_EQ(GetEffectPageTable().size(), 30u);
    EXPECT_EQ(FindEffectPage(0), nullptr);
    // An id that is not in the table gives null, not some default page.
    EXPECT_EQ(FindEffectPage(999), nullptr);
}

// Reads each range text back into two numbers, so a changed limit with an unchanged label, or the
// reverse, fails. The separator is one or two dashes and the first is taken greedily:
// "(-100--100)" splits into -100 and 100, and "(3-21)" into 3 and 21.
TEST(EffectPageTable, RangeTextsMatchTheRanges) {
    // "(10--100)", "(5%--50%)", "(6--32 Pixels)", "(-100--100)", "(3-21)".
    const std::regex range(R"(\((-?\d+)%?--?(-?\d+)%?( Pixels)?\))");
    for (const SPageRow& page : GetEffectPageTable())
        for (const SPageControl& c : page.controls) {
            SCOPED_TRACE(std::string(page.className) + " " + std::to_string(c.id));
            if (!IsEdit(c))
                continue;
            EXPECT_NE(c.spinId, 0);
            EXPECT_LT(c.minimum, c.maximum);
            // The text is optional; without one, only the spin id and the order of the limits are
            // checked.
            if (!c.rangeText)
                continue;
            std::cmatch m;
            // An ASSERT, because without a match the groups are empty and std::stoi would throw.
            ASSERT_TRUE(std::regex_match(c.rangeText, m, range)) << c.rangeText;
            EXPECT_EQ(std::stoi(m[1]), c.minimum);
            EXPECT_EQ(std::stoi(m[2]), c.maximum);
        }
}

TEST(EffectPageTable, DefaultItemsOpenWithOneRadioPerGroupAndValuesInRange) {
    CEffectItemSet set;
    for (int i = 0; i < kEffectItemCount; ++i) {
        CTransitionEffect& item = *set.GetItem(i);
        const SPageRow* page = FindEffectPage(item.GetOptionsDialogId());
        if (!page)
            continue;
        SCOPED_TRACE(item.GetName());
        // Counts the radios that are on, by group. Reading a radio gives the value its group
        // holds, so a radio is on when that equals its own value.
        std::map<std::string, int> checkedPerGroup;
        for (const SPageControl& c : page->controls) {
            const int value = ReadPageControl(c, item);
            if (IsEdit(c)) {
                EXPECT_GE(value, c.minimum) << c.id;
                EXPECT_LE(value, c.maximum) << c.id;
            } else if (c.kind == EPageControlKind::kRadio) {
                // Adding 0 for a radio that is off still creates the group's entry, so a group
                // with no radio on shows up as 0 instead of being missed.
                checkedPerGroup[GroupOf(c)] += value == c.value ? 1 : 0;
            }
        }
        for (const auto& [group, checked] : checkedPerGroup)
            EXPECT_EQ(checked, 1) << "group '" << group << "'";
    }
}

TEST(EffectPageTable, OnlyAChangedValueIsWrittenExceptTheWaveHeight) {
    CEffectItemSet set;
    for (int i = 0; i < kEffectItemCount; ++i) {
        CTransitionEffect& item = *set.GetItem(i);
        const SPageRow* page = FindEffectPage(item.GetOptionsDialogId());
        if (!page)
            continue;
        for (const SPageControl& c : page->controls) {
            SCOPED_TRACE(item.GetName() + " " + std::to_string(c.id));
            if (IsEdit(c)) {
                const int held = ReadPageControl(c, item);
                // Writing back the held value reports no change, except for the item named "Wave",
                // whose edits report a write each time.
                EXPECT_EQ(WritePageControl(c, item, held), item.GetName() == "Wave");
                // Picks a value that surely differs and stays in range: the minimum, or one above
                // it when the minimum is held.
                const int other = held == c.minimum ? c.minimum + 1 : c.minimum;
                EXPECT_TRUE(WritePageControl(c, item, other));
                EXPECT_EQ(ReadPageControl(c, item), other);
            } else if (c.kind == EPageControlKind::kRadio) {
                const bool wasChecked = ReadPageControl(c, item) == c.value;
                // Earlier radios of the group have been written by now, so whether this one is on
                // is read afresh. Writing must report a change exactly when it was off.
                EXPECT_EQ(WritePageControl(c, item, c.value), !wasChecked);
                EXPECT_EQ(ReadPageControl(c, item), c.value);
                EXPECT_FALSE(WritePageControl(c, item, c.value));
            }
        }
    }
}

TEST(EffectPageTable, ItemsCases) {
    CEffectItemSet set;
    // Dereferences the page without a check, so it is only for items known to have one.
    auto page = [](const CTransitionEffect& item) -> const SPageRow& {
        return *FindEffectPage(item.GetOptionsDialogId());
    };

    // 0.29 is stored as 0.2899..., which shows and compares as 29.
    set.m_SlideRoll.m_dSize = 0.29;
    const SPageControl& radius = *FindPageControl(page(set.m_SlideRoll), 1097);
    // 0.29 * 100 comes out just below 29, so cutting off the fraction would show 28.
    EXPECT_EQ(ReadPageControl(radius, set.m_SlideRoll), 29);
    // The comparison is made in whole percent; otherwise merely leaving the page would count as a
    // change.
    EXPECT_FALSE(WritePageControl(radius, set.m_SlideRoll, 29));
    EXPECT_TRUE(WritePageControl(radius, set.m_SlideRoll, 30));
    EXPECT_DOUBLE_EQ(set.m_SlideRoll.m_dSize, 0.30);

    // One edit for two slat sizes, switched by the bit.
    set.m_Blinds.m_dwFlags |= EffectFlags::kOption1;
    set.m_Blinds.m_nColumnSlatPercent = 20;
    set.m_Blinds.m_nRowSlatPercent = 10;
    const SPageRow& blinds = page(set.m_Blinds);
    const SPageControl& barSize = *FindPageControl(blinds, 1082);
    // With the bit set the edit shows the column size, 20. Writing 0 through control 1081 clears
    // the bit, and the same edit then shows the row size, 10.
    EXPECT_EQ(ReadPageControl(barSize, set.m_Blinds), 20);
    EXPECT_TRUE(WritePageControl(*FindPageControl(blinds, 1081), set.m_Blinds, 0));
    EXPECT_FALSE(set.m_Blinds.HasFlags(EffectFlags::kOption1));
    EXPECT_EQ(ReadPageControl(barSize, set.m_Blinds), 10);
    EXPECT_TRUE(WritePageControl(barSize, set.m_Blinds, 30));
    EXPECT_EQ(set.m_Blinds.m_nRowSlatPercent, 30);
    // The write of 30 went to the row size alone; the size that is not showing keeps its value.
    EXPECT_EQ(set.m_Blinds.m_nColumnSlatPercent, 20);

    // Random Bars and Tie: "Vertical " stands for the bit set, unlike Blinds.
    for (CTransitionEffect* item : {static_cast<CTransitionEffect*>(&set.m_RandomBars),
                                    static_cast<CTransitionEffect*>(&set.m_Tie)}) {
        EXPECT_EQ(ReadPageControl(*FindPageControl(page(*item), 1081), *item),
                  FindPageControl(page(*item), 1081)->value);
    }
    // Like the two above, this radio is on in a newly made item.
    EXPECT_EQ(ReadPageControl(*FindPageControl(page(set.m_Stripe), 1111), set.m_Stripe),
              FindPageControl(page(set.m_Stripe), 1111)->value);

    // Two different numbers, so that columns and rows swapped in the table would be noticed.
    set.m_Clocks.m_nColumns = 3;
    set.m_Clocks.m_nRows = 5;
    EXPECT_EQ(ReadPageControl(*FindPageControl(page(set.m_Clocks), 1562), set.m_Clocks), 3);
    EXPECT_EQ(ReadPageControl(*FindPageControl(page(set.m_Clocks), 1564), set.m_Clocks), 5);
    set.m_Rotate3D.m_nType = 7;
    const SPageControl& style8 = *FindPageControl(page(set.m_Rotate3D), 1557);
    EXPECT_EQ(ReadPageControl(style8, set.m_Rotate3D), style8.value);

    // A page meant for another class neither reads nor writes the item.
    EXPECT_EQ(ReadPageControl(barSize, set.m_Wave), 0);
    EXPECT_FALSE(WritePageControl(barSize, set.m_Wave, 0));
}

TEST(EffectPageTable, WheelAnglesRoundToWholeDegreesBelow360) {
    const std::pair<double, int> cases[] = {{0.0, 0},     {0.49, 0},    {0.5, 1},
                                            {134.7, 135}, {359.4, 359}, {359.5, 0},
                                            {359.99, 0},  {-0.6, 359},  {NAN, 0}};
    for (const auto& [angle, degrees] : cases)
        EXPECT_EQ(AngleFromWheel(angle), degrees) << angle;
}

TEST(EffectItemClone, EveryItemWithChangedSettingsRendersTheSamePixels) {
    CEffectItemSet set;
    // Held for the whole test, as the item and its clone both render from this one source.
    Ref<CObjItem> source = Hold(NewImageItem(Picture(23, 17), 4, 3));
    for (int i = 0; i < kEffectItemCount; ++i) {
        CTransitionEffect& item = *set.GetItem(i);
        SCOPED_TRACE(item.GetName());
        // Changed before cloning, so a clone that came up with default settings would render
        // something else.
        ChangeEverySetting(item);
        // Flipping the bits moves each item away from the direction and fade it started with,
        // whichever they were.
        item.m_dwFlags ^= EffectFlags::kEnterScene | EffectFlags::kFadeOn;
        const std::unique_ptr<CTransitionEffect> clone = item.Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), &item);
        EXPECT_EQ(clone->GetName(), item.GetName());
        EXPECT_EQ(clone->m_dwFlags, item.m_dwFlags);
        EXPECT_EQ(clone->GetOptionsDialogId(), item.GetOptionsDialogId());
        // The clone takes the settings along but no option page.
        EXPECT_EQ(clone->GetOptionPage(), nullptr);
        for (int step = 0; step < 4; ++step) {
            Ref<CObjItem> mine = Step(item, source.get(), step, 4);
            Ref<CObjItem> theirs = Step(*clone, source.get(), step, 4);
            // A step may give no item, but then it must do so for both; such a step has nothing
            // more to compare.
            ASSERT_EQ(mine == nullptr, theirs == nullptr) << step;
            if (!mine)
                continue;
            // Position and transparency are compared by themselves first, so a mismatch there is
            // named directly and not only seen as differing pixels.
            EXPECT_EQ(mine->m_nX, theirs->m_nX);
            EXPECT_EQ(mine->m_nY, theirs->m_nY);
            EXPECT_EQ(mine->m_nTransparency, theirs->m_nTransparency);
            // The source covers x 4 to 26 and y 3 to 19, so the 40 x 30 canvas leaves room around
            // it for steps that move or grow.
            const DibPtr a = Canvas(40, 30, {mine.get()}), b = Canvas(40, 30, {theirs.get()});
            EXPECT_EQ(Pixels(a.get()), Pixels(b.get())) << step;
        }
    }
    // The settings really changed, so the comparison covers them.
    EXPECT_EQ(set.m_Wave.m_nAmplitude, 100);
    EXPECT_EQ(set.m_Rotate3D.m_nType, 7);
    EXPECT_TRUE(set.m_Flip3D.HasFlags(EffectFlags::kOption2));
}
