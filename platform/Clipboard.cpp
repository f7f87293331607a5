/*
 * Hands out the installed clipboard, or a process-local one when none is installed, and numbers
 * private formats by name. The format table is separate from both clipboards, so ids stay the same
 * when the hook changes.
 */
#include "platform/Clipboard.h"

namespace {

constexpr UINT kFirstPrivateFormat = 0xC000;
constexpr UINT kLastPrivateFormat = 0xFFFF;

IClipboard* g_clipboard = nullptr;

CLocalClipboard& LocalClipboard() {
    static CLocalClipboard clipboard;
    return clipboard;
}

// Private format names in registration order; the id is kFirstPrivateFormat + index.
std::vector<std::string>& FormatNames() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

BOOL CLocalClipboard::Open() {
    // A second Open fails until Close, so each successful Open needs its own Close.
    if (m_bBusy || m_bOpen)
        return FALSE;
    m_bOpen = true;
    return TRUE;
}

void CLocalClipboard::Close() {
    m_bOpen = false;
}

BOOL CLocalClipboard::IsFormatAvailable(UINT format) const {
    return m_Data.count(format) != 0;
}

std::optional<std::vector<BYTE>> CLocalClipboard::GetData(UINT format) {
    auto found = m_Data.find(format);
    if (found == m_Data.end())
        return std::nullopt;
    // A copy, which stays valid when the next SetData clears the map.
    return found->second;
}

BOOL CLocalClipboard::SetData(UINT format, std::vector<BYTE> data) {
    // Refused before anything is cleared, so the earlier data stays on offer.
    if (m_bBusy)
        return FALSE;
    m_Data.clear();
    m_Data[format] = std::move(data);
    return TRUE;
}

void CLocalClipboard::AddData(UINT format, std::vector<BYTE> data) {
    m_Data[format] = std::move(data);
}

void SetClipboardHook(IClipboard* clipboard) {
    g_clipboard = clipboard;
}

IClipboard* GetClipboard() {
    return g_clipboard ? g_clipboard : &LocalClipboard();
}

UINT RegisterClipboardFormat(const std::string& name) {
    std::vector<std::string>& names = FormatNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return kFirstPrivateFormat + static_cast<UINT>(i);
    // Known names were answered above, even with a full table. The range holds 0x4000 ids: with
    // 0x3FFF names one more fits and gets 0xFFFF, with 0x4000 the result is 0.
    if (name.empty() || names.size() > kLastPrivateFormat - kFirstPrivateFormat)
        return 0;
    names.push_back(name);
    return kFirstPrivateFormat + static_cast<UINT>(names.size() - 1);
}

std::string GetClipboardFormatName(UINT format) {
    const std::vector<std::string>& names = FormatNames();
    if (format < kFirstPrivateFormat || format - kFirstPrivateFormat >= names.size())
        return {};
    return names[format - kFirstPrivateFormat];
}
