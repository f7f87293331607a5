/*
 * Describes the option pages as data and moves values between a page's controls and the selected
 * item. Binding templates turn a member pointer or a flags bit into a read and a write function,
 * small factories wrap a binding into a control, and BuildTable gathers the controls into rows. A
 * caller finds the row by dialog id, then the control by its id, and hands that control with the
 * item to ReadPageControl or WritePageControl. The table is built on first use and handed out as
 * const, so pointers into it stay valid while the program runs.
 */
#include "animation/effects/EffectPageTable.h"

#include "animation/effects/EffectItemSet.h"

#include <cmath>
#include <type_traits>

namespace {

using Kind = EPageControlKind;

// The class a member pointer belongs to.
template <class T, class V> T ClassOfMember(V T::*);
// Deduces the class from the member pointer, so a table entry names it only once. ClassOfMember
// needs no body because decltype never calls it. For an inherited member this gives the base that
// declares it, and the casts below then accept every class derived from that base.
template <auto M> using ClassOf = decltype(ClassOfMember(M));

// A page only ever edits the item it was made for; an item of another class reads as 0 and
// takes no value rather than being written as the wrong class.
template <auto M> SPageBinding Param() {
    using C = ClassOf<M>;
    // M is a template argument, so the lambdas capture nothing and convert to the plain function
    // pointers SPageBinding holds. A capture would stop that conversion.
    return {[](const CTransitionEffect& e) {
                const C* item = dynamic_cast<const C*>(&e);
                return item ? int(item->*M) : 0;
            },
            [](CTransitionEffect& e, int v) {
                // item->*M is an lvalue, so decltype gives a reference type. Stripping it makes
                // the cast convert v to the field's own type, which may be narrower than int. The
                // range is not checked here.
                if (C* item = dynamic_cast<C*>(&e))
                    item->*M = static_cast<std::remove_reference_t<decltype(item->*M)>>(v);
            }};
}

// A byte that is either on or off.
template <auto M> SPageBinding Switch() {
    using C = ClassOf<M>;
    return {[](const CTransitionEffect& e) {
                const C* item = dynamic_cast<const C*>(&e);
                // Any nonzero byte reads as 1, so a stored 2 already counts as on, and
                // WritePageControl leaves it alone when the user chooses 1.
                return item && item->*M != 0 ? 1 : 0;
            },
            [](CTransitionEffect& e, int v) {
                if (C* item = dynamic_cast<C*>(&e))
                    item->*M = v != 0 ? 1 : 0;
            }};
}

template <DWORD Bit> SPageBinding FlagBit() {
    return {[](const CTransitionEffect& e) { return (e.m_dwFlags & Bit) != 0 ? 1 : 0; },
            [](CTransitionEffect& e, int v) {
                // The flags word is shared with the item's other options, so only Bit may change:
                // with Bit 0x80, clearing 0x83 leaves 0x03. The flags sit in the base class, so no
                // cast is needed.
                e.m_dwFlags = v != 0 ? e.m_dwFlags | Bit : e.m_dwFlags & ~Bit;
            }};
}

// Two parameters behind one edit: the first while option bit 0x80 is set, else the second.
template <auto First, auto Second> SPageBinding Switched() {
    using C = ClassOf<First>;
    return {[](const CTransitionEffect& e) {
                const C* item = dynamic_cast<const C*>(&e);
                if (!item)
                    return 0;
                // The bit is looked up on each call, so the same edit shows another number once
                // the bit changes. The parameter not selected keeps its value.
                return e.HasFlags(EffectFlags::kOption1) ? item->*First : item->*Second;
            },
            [](CTransitionEffect& e, int v) {
                // Both members must have the same type, so that the conditional yields the member
                // itself and can be assigned to.
                if (C* item = dynamic_cast<C*>(&e))
                    (e.HasFlags(EffectFlags::kOption1) ? item->*First : item->*Second) = v;
            }};
}

// The roll's size, a fraction, shown in whole percent. Rounded rather than truncated: 0.29 is
// stored as 0.28999..., which must show and compare as 29.
SPageBinding RollSize() {
    return {[](const CTransitionEffect& e) {
                const auto* item = dynamic_cast<const CSlideRollTransition*>(&e);
                return item ? int(std::floor(item->m_dSize * 100 + 0.5)) : 0;
            },
            [](CTransitionEffect& e, int v) {
                // A percent stored here reads back as the same whole number, 29 becoming 0.29 and
                // then 29 again. WritePageControl relies on that to recognise an unchanged value.
                if (auto* item = dynamic_cast<CSlideRollTransition*>(&e))
                    item->m_dSize = v * 0.01;
            }};
}

SPageControl Edit(Kind kind, int id, int spinId, const char* label, const char* range, int minimum,
                  int maximum, SPageBinding binding) {
    SPageControl c;
    c.kind = kind;
    c.id = id;
    c.spinId = spinId;
    // Only the pointer is kept, so the text must live as long as the table. String literals do.
    c.text = label;
    c.rangeText = range;
    // The limits are recorded for the page that shows the edit. Neither the bindings nor
    // WritePageControl apply them, so a value has to be within range before it is written.
    c.minimum = minimum;
    c.maximum = maximum;
    c.binding = binding;
    return c;
}

SPageControl Slider(int id, int spinId, const char* label, const char* range, int minimum,
                    int maximum, SPageBinding binding) {
    return Edit(Kind::kSliderEdit, id, spinId, label, range, minimum, maximum, binding);
}

SPageControl Button(Kind kind, int id, const char* text, int value, SPageBinding binding,
                    const char* group = nullptr) {
    SPageControl c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.value = value;
    c.group = group;
    c.binding = binding;
    return c;
}

SPageControl Radio(int id, const char* text, int value, SPageBinding binding,
                   const char* group = nullptr) {
    return Button(Kind::kRadio, id, text, value, binding, group);
}

SPageControl Check(int id, const char* text, SPageBinding binding) {
    // The 0 is only a filler: a check shows its binding's 0 or 1 directly and stands for no value
    // of its own.
    return Button(Kind::kCheck, id, text, 0, binding);
}

// The angle wheel 1054 turning with the angle edit 1048.
SPageControl Wheel(SPageBinding binding) {
    // Takes the same binding as the angle edit, so wheel and edit read and write one field and
    // cannot disagree about the stored angle.
    SPageControl c = Button(Kind::kAngleWheel, 1054, nullptr, 0, binding);
    c.partnerId = 1048;
    return c;
}

SPageControl Preset(int id, const char* text, int angle, SPageBinding binding) {
    SPageControl c = Button(Kind::kPresetButton, id, text, angle, binding);
    c.partnerId = 1048;
    return c;
}

// What four radios name, which decides where each sits: corners in a 2 x 2 grid, sides round
// the middle as on a compass.
enum class EFourPlaces { kCorners, kSides };

// Four radios for the values 0 .. 3 of one parameter, each at the place it names. Corners come
// in the order left top, right top, right bottom, left bottom; sides left, top, right, bottom.
void AddFour(std::vector<SPageControl>& controls, int firstId, const char* const texts[4],
             EFourPlaces places, SPageBinding binding, const char* group = nullptr) {
    // Row, first column, columns taken. Each side takes two of four columns, so that top and
    // bottom sit over the gap between left and right: an empty middle column as wide as they
    // are would make the page wider than the options box.
    static const int kCornerCells[4][3] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    // Left takes columns 0 and 1 of row 1, right takes columns 2 and 3 of the same row, and top
    // and bottom take columns 1 and 2 of rows 0 and 2.
    static const int kSideCells[4][3] = {{1, 0, 2}, {0, 1, 2}, {1, 2, 2}, {2, 1, 2}};
    const auto& cells = places == EFourPlaces::kCorners ? kCornerCells : kSideCells;
    for (int k = 0; k < 4; ++k) {
        // The four dialog ids must follow each other in the order of the values: with firstId
        // 1093, the second radio has id 1094 and stands for 1.
        SPageControl radio = Radio(firstId + k, texts[k], k, binding, group);
        radio.cellRow = cells[k][0];
        radio.cellColumn = cells[k][1];
        radio.cellColumns = cells[k][2];
        controls.push_back(radio);
    }
}

// An option bit chosen by two radios: the first sets it, the second clears it.
void AddBitPair(std::vector<SPageControl>& controls, int setId, const char* setText, int clearId,
                const char* clearText, SPageBinding bit, const char* group = nullptr) {
    // Both radios share one binding that must read as exactly 0 or 1, so one of the two is checked
    // at any time. A Switch binding meets this as well as a FlagBit.
    controls.push_back(Radio(setId, setText, 1, bit, group));
    controls.push_back(Radio(clearId, clearText, 0, bit, group));
}

std::vector<SPageControl> GrayControls(SPageBinding percent) {
    return {Slider(1169, 1170, "Initial Level", "(0--100)", 0, 100, percent)};
}

// Appends one row per page. Control ids are unique only within a row: 1125 is "Horizontal Flip" on
// dialog 171 and "Stretch Out" on dialog 170, so a control can be looked up only once its page is
// known.
std::vector<SPageRow> BuildTable() {
    static const char* const kRoll[4] = {"Roll from Left", "Roll from Top", "Roll from Right",
                                         "Roll from Bottom"};
    static const char* const kSides[4] = {"Left", "Top", "Right", "Bottom"};
    static const char* const kCorners[4] = {"Top Left", "Top Right", "Bottom Right", "Bottom Left"};
    static const char* const kRotate[4] = {"Rotate from Left Top", "Rotate from Right Top",
                                           "Rotate from Right Bottom", "Rotate from Left Bottom"};
    static const char* const kPull[4] = {"Pull from Left", "Pull from Top", "Pull from Right",
                                         "Pull from Bottom"};
    static const char* const kStretch[4] = {"Stretch from Left", "Stretch from Top",
                                            "Stretch from Right", "Stretch from Bottom"};
    static const char* const kReveal[4] = {"Reveal from Left", "Reveal from Top",
                                           "Reveal from Right", "Reveal from Bottom"};
    const SPageBinding option1 = FlagBit<EffectFlags::kOption1>();
    const SPageBinding option2 = FlagBit<EffectFlags::kOption2>();

    std::vector<SPageRow> table;
    // The returned reference points into the last row of the vector. The next call may reallocate
    // the table and leave it dangling, so each page must be filled completely before another is
    // started.
    auto page = [&table](const char* name, int dialog) -> std::vector<SPageControl>& {
        table.push_back({name, dialog, {}});
        return table.back().controls;
    };

    {
        SPageControl height = Slider(1542, 1543, "Wave Height", "(10--100)", 10, 100,
                                     Param<&CWaveTransition::m_nAmplitude>());
        // Setting the height it already has still stores it and makes WritePageControl return
        // true.
        height.writeAlways = true;
        page("CWaveOptionsPage", 281).push_back(height);
    }
    {
        auto& c = page("CRollEffectOptionsPage", 160);
        AddFour(c, 1093, kRoll, EFourPlaces::kSides, Param<&CSlideRollTransition::m_nSide>(),
                "Direction");
        // The edit works in whole percent while the item holds a fraction, so 5 to 50 here is 0.05
        // to 0.50 in the item.
        c.push_back(Slider(1097, 1098, "Radius:", "(5%--50%)", 5, 50, RollSize()));
    }
    AddFour(page("CGate3DOptionsPage", 284), 1558, kSides, EFourPlaces::kSides,
            Param<&CGate3DTransition::m_nType>());
    {
        auto& c = page("CFlipEffectOptionsPage", 171);
        AddBitPair(c, 1125, "Horizontal Flip", 1126, "Vertical Flip", option1);
        c.push_back(Check(1127, "Reverse", option2));
    }
    {
        static const char* const kStyles[8] = {"Style1", "Style2", "Style3", "Style4",
                                               "Style5", "Style6", "Style7", "Style8"};
        auto& c = page("CRotate3DOptionsPage", 282);
        // Ids 1550 to 1557 stand for types 0 to 7. No cell is given, so the radios are placed in
        // turn.
        for (int k = 0; k < 8; ++k)
            c.push_back(Radio(1550 + k, kStyles[k], k, Param<&CRotate3DTransition::m_nType>()));
    }
    {
        // All six controls of this page use this one binding. A preset is therefore just another
        // way to store an angle, and whichever control wrote it, the others read the same value.
        const SPageBinding angle = Param<&CMoveSliderTransition::m_nAngle>();
        auto& c = page("CMoveSliderOptionsPage", 152);
        c.push_back(Wheel(angle));
        c.push_back(Edit(Kind::kDigitalEdit, 1048, 1049, "Angle:", nullptr, 0, 359, angle));
        c.push_back(Preset(1077, "Left", 0, angle));
        c.push_back(Preset(1068, "Top", 90, angle));
        c.push_back(Preset(1070, "Right", 180, angle));
        c.push_back(Preset(1069, "Bottom", 270, angle));
    }
    AddFour(page("CExpandEffectOptionsPage", 159), 1092, kCorners, EFourPlaces::kCorners,
            Param<&CExpandTransition::m_nMode>());
    AddFour(page("CRotateEffectOptionsPage", 165), 1105, kRotate, EFourPlaces::kCorners,
            Param<&CRotateTransition::m_nType>());
    // This direction lives in a byte of its own rather than in an option bit. The first radio
    // stores 1 and the second 0.
    AddBitPair(page("CRotateEffectOptions2Page", 158), 1090, "Counter Clockwise", 1091, "Clockwise",
               Switch<&CRotateRectangleTransition::m_byReverse>());
    AddBitPair(page("CZoomEffectOptionsPage", 167), 32787, "Zoom In", 32788, "Zoom Out", option1);
    AddFour(page("CPullEffectOptionsPage", 168), 1114, kPull, EFourPlaces::kSides,
            Param<&CPullTransition::m_nMode>());
    AddFour(page("CStretchSliderEffectOptionsPage", 169), 1118, kStretch, EFourPlaces::kSides,
            Param<&CStretchSliderTransition::m_nMode>());
    {
        auto& c = page("CStretchEffectOptionsPage", 170);
        // The two pairs need different group names, because radios of one group exclude each
        // other: in a shared group, choosing "Vertical " would uncheck "Stretch In".
        AddBitPair(c, 1124, "Stretch In", 1125, "Stretch Out", option1, "Style");
        AddBitPair(c, 1122, "Horizontal", 1123, "Vertical ", option2, "Direction");
    }
    {
        const SPageBinding angle = Param<&CLightTransition::m_nAngle>();
        auto& c = page("CLightOptionsPage", 280);
        c.push_back(Wheel(angle));
        c.push_back(Slider(1048, 1049, "Angle", "(0--359)", 0, 359, angle));
        c.push_back(Slider(1545, 1546, "Blur Degree", "(3--50)", 3, 50,
                           Param<&CLightTransition::m_nGlowWidth>()));
        c.push_back(Slider(1548, 1549, "Width", "(3--50)", 3, 50,
                           Param<&CLightTransition::m_nBandWidth>()));
    }
    {
        auto& c = page("CBlindsEffectOptionPage", 153);
        // While "Horizontal" is chosen, option 1 is set and the edit works on
        // m_nColumnSlatPercent, otherwise on m_nRowSlatPercent. Choosing the other radio therefore
        // changes the number this edit has to show.
        c.push_back(Slider(1082, 1083, "Bar Size:", "(5%--50%)", 5, 50,
                           Switched<&CBlindsTransition::m_nColumnSlatPercent,
                                    &CBlindsTransition::m_nRowSlatPercent>()));
        AddBitPair(c, 1080, "Horizontal", 1081, "Vertical ", option1);
    }
    AddBitPair(page("CEllipseEffectOptionsPage", 154), 1084, "Ellipse In", 1085, "Ellipse Out",
               option1);
    AddBitPair(page("CDiamondEffectOptoionsPage", 155), 1086, "Diamond In", 1087, "Diamond Out",
               option1);
    page("CSquaresEffectOptionsPage", 156)
        .push_back(Slider(1088, 1089, "Block Size:", "(6--32 Pixels)", 6, 32,
                          Param<&CGridWipeTransition::m_nCellSize>()));
    page("CMosaicEffectOptionsPage", 157)
        .push_back(Slider(1088, 1089, "Block Size:", "(20--60 Pixels)", 20, 60,
                          Param<&CMosaicTransition::m_nLargestBlock>()));
    {
        auto& c = page("CClockWipeOptionsPage", 285);
        c.push_back(Slider(1562, 1563, "Horz Grids", "(1--10)", 1, 10,
                           Param<&CClocksTransition::m_nColumns>()));
        // Without a range text nothing is shown beside the edit, but its limits are still 1 and
        // 10.
        c.push_back(
            Slider(1564, 1565, "Vert Grids", nullptr, 1, 10, Param<&CClocksTransition::m_nRows>()));
        c.push_back(Check(1568, "Counterclockwise", Switch<&CClocksTransition::m_byCounterTurn>()));
    }
    {
        const SPageBinding angle = Param<&CSweepTransition::m_nAngle>();
        auto& c = page("CSweepWipeOptionsPage", 283);
        c.push_back(Wheel(angle));
        c.push_back(Slider(1048, 1049, "Initial Angle", "(0--359)", 0, 359, angle));
    }
    page("CRandomSquaresEffectOptionsPage", 161)
        .push_back(Slider(1088, 1089, "Block Size:", "(4--40 Pixels)", 4, 40,
                          Param<&CRandomSquaresTransition::m_nFieldSize>()));
    {
        // The opposite sense to Blinds and Stripe: "Vertical " sets the bit.
        auto& c = page("CRandomBarsEffectOptionsPage", 162);
        // AddBitPair puts the radio that sets the bit first, which would place "Vertical " ahead
        // of "Horizontal" here.
        c.push_back(Radio(1080, "Horizontal", 0, option1));
        c.push_back(Radio(1081, "Vertical ", 1, option1));
    }
    AddFour(page("CRevealVEffectOptionsPage", 163), 1099, kReveal, EFourPlaces::kSides,
            Param<&CRevealVTransition::m_nMode>());
    {
        auto& c = page("CTrianglesEffectOptionsPage", 164);
        AddFour(c, 1099, kReveal, EFourPlaces::kSides,
                Param<&CTrianglesTransition::m_nDirection>());
        // The radios above take ids 1099 to 1102. The edit is 1104 and its arrows 1103, the
        // reverse of the order on the other pages.
        c.push_back(Slider(1104, 1103, "Block Count:", "(3-21)", 3, 21,
                           Param<&CTrianglesTransition::m_nCells>()));
    }
    {
        auto& c = page("CStripeEffectOptionsPage", 166);
        // As on the Blinds page, the radios below pick the parameter: the stripe height while
        // "Horizontal" is chosen, else the width.
        c.push_back(Slider(
            1109, 1110, "Stripe Size:", "(2--10 Pixels)", 2, 10,
            Switched<&CStripeTransition::m_nStripeHeight, &CStripeTransition::m_nStripeWidth>()));
        AddBitPair(c, 1111, "Horizontal", 1112, "Vertical ", option1);
    }
    page("CGrayOptionsPage", 216) = GrayControls(Param<&CGrayTransition::m_nPercent>());
    {
        auto& c = page("CEmbossOptionsPage", 215);
        // The assignment replaces the whole list, so it has to come before the softness slider is
        // added.
        c = GrayControls(Param<&CEmbossTransition::m_nPercent>());
        c.push_back(Slider(1167, 1168, "Initial Softness", "(1--100)", 1, 100,
                           Param<&CEmbossTransition::m_nDepth>()));
    }
    {
        auto& c = page("CAdjustBCOptionsPage", 217);
        c.push_back(Slider(1173, 1174, "Initial Brightness", "(-100--100)", -100, 100,
                           Param<&CBrightnessContrastTransition::m_nBrightness>()));
        c.push_back(Slider(1171, 1172, "Initial Contrast", nullptr, -100, 100,
                           Param<&CBrightnessContrastTransition::m_nContrast>()));
    }
    page("CNoiseOptionsPage", 214)
        .push_back(Slider(1165, 1166, "Initial Level", "(0--100)", 0, 100,
                          Param<&CNoiseTransition::m_nAmount>()));
    return table;
}

} // namespace

const std::vector<SPageRow>& GetEffectPageTable() {
    // A local static is initialised once, on the first call, even when several threads arrive
    // together.
    static const std::vector<SPageRow> table = BuildTable();
    return table;
}

const SPageRow* FindEffectPage(int dialogId) {
    // No two rows share a dialog id, so the first match is the only one.
    for (const SPageRow& page : GetEffectPageTable())
        if (page.dialogId == dialogId)
            return &page;
    return nullptr;
}

const SPageControl* FindPageControl(const SPageRow& page, int id) {
    for (const SPageControl& control : page.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

int ReadPageControl(const SPageControl& control, const CTransitionEffect& item) {
    // A control without a read function shows 0.
    return control.binding.read ? control.binding.read(item) : 0;
}

bool WritePageControl(const SPageControl& control, CTransitionEffect& item, int value) {
    if (!control.binding.write)
        return false;
    // Compares in the units the control shows, so a roll size of 0.29 equals 29 and is not written
    // again. Returning false keeps the preview from restarting for nothing.
    if (!control.writeAlways && ReadPageControl(control, item) == value)
        return false;
    control.binding.write(item, value);
    return true;
}

int AngleFromWheel(double angle) {
    // Converting an infinity or a NaN to int is undefined, so those become 0 first.
    if (!std::isfinite(angle))
        return 0;
    // Rounding has to come before wrapping: 359.6 becomes 360 and then 0, whereas wrapping first
    // would let 360 through.
    const double degrees = std::floor(angle + 0.5);
    const double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument, so -90 stays -90 and needs a full turn added to
    // become 270.
    return int(wrapped < 0 ? wrapped + 360.0 : wrapped);
}
