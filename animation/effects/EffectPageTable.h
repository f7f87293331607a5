// The option pages of the effect items as data: one row per page class with its dialog id and
// controls, each control with what it shows and which parameter or flags bit of its item it
// reads and writes. The effects bar builds every page from its row; the rules for writing a
// value (only when it differs, then the preview restarts) live here too.
#pragma once

#include <vector>

class CTransitionEffect;

enum class EPageControlKind {
    kSliderEdit,   // numeric edit with a drop-down slider
    kDigitalEdit,  // numeric edit
    kRadio,        // stands for one value of its binding
    kCheck,        // 1 checked, 0 not
    kAngleWheel,   // turns with the angle edit it is paired with
    kPresetButton, // sets the paired angle edit (and its wheel) to its value
};

// How a control reaches its item: the value it shows, and storing a value the user chose.
struct SPageBinding {
    int (*read)(const CTransitionEffect&) = nullptr;
    void (*write)(CTransitionEffect&, int) = nullptr;
};

struct SPageControl {
    EPageControlKind kind = EPageControlKind::kRadio;
    int id = 0;
    const char* text = nullptr;      // an edit's label, a button's text
    const char* rangeText = nullptr; // shown beside an edit, e.g. "(10--100)"
    int minimum = 0;                 // an edit's range
    int maximum = 0;
    int spinId = 0;              // the up-down arrows of an edit
    int value = 0;               // what a radio stands for, a preset's angle
    const char* group = nullptr; // radios with the same group are exclusive; a title boxes them
    int partnerId = 0;           // a wheel's or a preset's angle edit
    int cellRow = -1;            // where a radio sits in its group's grid: its row, first
    int cellColumn = -1;         // column and how many columns it takes; a row of -1 puts it
    int cellColumns = 1;         // in the next place in turn
    bool writeAlways = false;    // stored and restarted on every value, equal or not
    SPageBinding binding;
};

struct SPageRow {
    const char* className;
    int dialogId;
    std::vector<SPageControl> controls;
};

// The 30 pages in the order of the effect list.
const std::vector<SPageRow>& GetEffectPageTable();
// The page of the dialog; null for an id no page has.
const SPageRow* FindEffectPage(int dialogId);
// The control with that id on the page; null when it has none.
const SPageControl* FindPageControl(const SPageRow& page, int id);

// The value the control shows for the item: an edit's number, a check's 0 or 1; a radio is
// checked when this equals its value.
int ReadPageControl(const SPageControl& control, const CTransitionEffect& item);
// Stores the user's value when it differs from the item's (always for writeAlways); true when
// stored, so the preview starts again.
bool WritePageControl(const SPageControl& control, CTransitionEffect& item, int value);

// A wheel's angle as a whole degree in 0 .. 359: rounded half up, 359.5 and above wrapping to 0.
int AngleFromWheel(double angle);
