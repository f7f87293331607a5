/*
 * Holds the installed message box and progress display, and answers message boxes itself when no
 * hook is set.
 */
#include "platform/Hooks.h"

#include <cstdio>

namespace {

MessageBoxHook& MessageBoxSlot() {
    static MessageBoxHook hook;
    return hook;
}

IProgressDisplay* g_progressDisplay = nullptr;

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxSlot() = std::move(hook);
}

int AfxMessageBox(const std::string& text, UINT flags) {
    if (auto& hook = MessageBoxSlot())
        return hook(text, flags);
    std::fprintf(stderr, "%s\n", text.c_str());
    // The low four bits carry the button set, so MB_YESNO with MB_ICONQUESTION (0x24) gives 4 and
    // answers IDNO.
    switch (flags & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    default:
        return IDOK;
    }
}

void SetProgressDisplay(IProgressDisplay* display) {
    g_progressDisplay = display;
}

IProgressDisplay* GetProgressDisplay() {
    return g_progressDisplay;
}
