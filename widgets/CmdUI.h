// CCmdUI: what an update handler decides for one command: enabled, check mark, text.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

#include <optional>
#include <string>

// An empty check or text means that the handler decided nothing about it, and the router then
// leaves that part of the action alone.
class CCmdUI {
public:
    // The router passes whether the id has a handler, so an update handler that never calls Enable
    // keeps that answer.
    explicit CCmdUI(UINT id, bool enabled = true) : m_nID(id), m_bEnabled(enabled) {}

    void Enable(BOOL on = TRUE) { m_bEnabled = on != FALSE; }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(const QString& text) { m_strText = text; }
    void SetText(const std::string& text) { m_strText = QString::fromStdString(text); }
    void SetText(const char* text) { m_strText = QString::fromUtf8(text); }

    bool IsEnabled() const { return m_bEnabled; }
    const std::optional<int>& GetCheck() const { return m_nCheck; }
    const std::optional<QString>& GetText() const { return m_strText; }

    const UINT m_nID;

private:
    bool m_bEnabled;
    // Empty is not the same as 0: 0 makes the action checkable and unchecked.
    std::optional<int> m_nCheck;
    std::optional<QString> m_strText;
};
