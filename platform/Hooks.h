// Hooks through which the model reaches the window system: the GUI installs them, tests replace
// them, and without one the model still runs (headless defaults below).
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <string>

// Message box flags and answers, numbered as on Windows.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHook = std::function<int(const std::string& text, UINT flags)>;

// Installs the message box; an empty hook restores the headless default, which writes the text
// to standard error and answers OK, or No where a question is asked.
void SetMessageBoxHook(MessageBoxHook hook);
int AfxMessageBox(const std::string& text, UINT flags = MB_OK);

// The status bar's progress control as the model sees it.
class IProgressDisplay {
public:
    virtual ~IProgressDisplay() = default;
    virtual void Begin(const std::string& caption) = 0;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void End() = 0;
};

// Installs the progress display (not owned); null means progress goes nowhere.
void SetProgressDisplay(IProgressDisplay* display);
IProgressDisplay* GetProgressDisplay();
