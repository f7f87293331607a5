// The window system's clipboard as the model uses it: private formats registered by name, and
// device-independent (CF_DIB) and device-dependent (CF_BITMAP) bitmaps, each as a block of
// bytes. The GUI installs the real clipboard; tests and headless runs use a clipboard that
// lives in the process.
#pragma once

#include "platform/WinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Standard formats, numbered as on Windows.
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;

class IClipboard {
public:
    virtual ~IClipboard() = default;

    // FALSE when the clipboard cannot be taken now (another program holds it).
    virtual BOOL Open() = 0;
    virtual void Close() = 0;
    virtual BOOL IsFormatAvailable(UINT format) const = 0;
    // The data offered under the format, or nothing. CF_DIB and CF_BITMAP come as packed DIBs
    // (the device-dependent bitmap converted); the bytes are untrusted.
    virtual std::optional<std::vector<BYTE>> GetData(UINT format) = 0;
    // Empties the clipboard and offers the data under the format; FALSE when that fails.
    virtual BOOL SetData(UINT format, std::vector<BYTE> data) = 0;
};

// A clipboard kept in the process: what was set is offered until the next set.
class CLocalClipboard : public IClipboard {
public:
    BOOL Open() override;
    void Close() override;
    BOOL IsFormatAvailable(UINT format) const override;
    std::optional<std::vector<BYTE>> GetData(UINT format) override;
    BOOL SetData(UINT format, std::vector<BYTE> data) override;

    // Adds a format to what is offered, keeping the others (several formats at once, as other
    // programs offer them).
    void AddData(UINT format, std::vector<BYTE> data);
    void Empty() { m_Data.clear(); }
    // Open fails while set, as when another program holds the clipboard.
    void SetBusy(bool busy) { m_bBusy = busy; }
    bool IsOpen() const { return m_bOpen; }

private:
    std::map<UINT, std::vector<BYTE>> m_Data;
    bool m_bOpen = false;
    bool m_bBusy = false;
};

// Installs the clipboard (not owned); null restores the process's own clipboard.
void SetClipboardHook(IClipboard* clipboard);
IClipboard* GetClipboard();

// The id of a private format: the same for the same name during the run, from 0xC000 up.
UINT RegisterClipboardFormat(const std::string& name);
// The name a private format was registered under; empty for any other id.
std::string GetClipboardFormatName(UINT format);
