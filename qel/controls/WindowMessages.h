// The program's private window messages and how they travel between controls and their owners.
// A control reports to the first ancestor of the right class, synchronously, as a sent message
// would; a posted message is a queued call that owns its payload.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

class QWidget;

constexpr UINT WM_ANGLE_CHANGED = 0x405;
constexpr UINT WM_GRADIENT_CHANGED = 0x814;
constexpr UINT WM_SOLID_COLOR_CHANGED = 0x815;
constexpr UINT WM_FILL_IMAGE_CHANGED = 0x817;
constexpr UINT WM_EDIT_VALUE_CHANGED = 0x818;
constexpr UINT WM_TEXT_TYPED = 0x81D;
constexpr UINT WM_TEXT_CLEARED = 0x81E;
constexpr UINT WM_GRADIENT_PRESET_PICKED = 0x820;
constexpr UINT WM_PRESET_PATTERN_PICKED = 0x823;
constexpr UINT WM_CHECK_BUTTON_CLICKED = 0x824;
constexpr UINT WM_IMAGE_ITEM_PICKED = 0x825;
constexpr UINT WM_PRESET_SHAPE_PICKED = 0x826;

// A window that receives private messages: bars, pages and dialogs derive from it beside their
// QWidget base.
class CMessageTarget {
public:
    virtual ~CMessageTarget() = default;
    // Handles one message; what is not handled returns 0.
    virtual LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// The nearest ancestor of `from` (its parent, grandparent...) that is a T; null when none.
QWidget* FindAncestorWidget(const QWidget* from, bool (*isA)(const QWidget*));
template <class T> T* FindAncestor(const QWidget* from) {
    QWidget* found = FindAncestorWidget(
        from, [](const QWidget* w) { return dynamic_cast<const T*>(w) != nullptr; });
    return dynamic_cast<T*>(found);
}

// Sends to `to` itself; 0 when it is not a message target.
LRESULT SendToWidget(QWidget* to, UINT msg, WPARAM wParam, LPARAM lParam);
// Sends to the first ancestor of `from` that is a T (T derives from CMessageTarget); 0 when none.
template <class T>
LRESULT SendToAncestor(const QWidget* from, UINT msg, WPARAM wParam, LPARAM lParam) {
    T* target = FindAncestor<T>(from);
    return target ? static_cast<CMessageTarget*>(target)->deliver(msg, wParam, lParam) : 0;
}
// Sends to the first ancestor of `from` that receives messages; 0 when none.
LRESULT SendToParentTarget(const QWidget* from, UINT msg, WPARAM wParam, LPARAM lParam);

// Posts to `to`: once the event loop runs, `to` (when it still exists and is a message target)
// receives the message with lParam pointing at `image`, which lives for that call only; the
// receiver copies what it keeps. Nothing is delivered after `to` is destroyed.
void PostImageToWidget(QWidget* to, UINT msg, WPARAM wParam, DibPtr image);
