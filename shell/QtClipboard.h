// The system clipboard for the model: a private format registered by name travels under a
// private MIME type of that name; CF_DIB and CF_BITMAP are the clipboard's image, handed over as
// a packed 32-bit DIB.
#pragma once

#include "platform/Clipboard.h"

#include <QMetaObject>
#include <QString>

#include <map>

class CQtClipboard : public IClipboard {
public:
    CQtClipboard();
    ~CQtClipboard() override;
    CQtClipboard(const CQtClipboard&) = delete;
    CQtClipboard& operator=(const CQtClipboard&) = delete;

    // The clipboard of the system has no lock to take: Open always succeeds.
    BOOL Open() override;
    void Close() override;
    // Each answer is kept until the clipboard reports a change: asking the system's clipboard
    // may take a round trip to the window system, and the commands ask at every update.
    BOOL IsFormatAvailable(UINT format) const override;
    std::optional<std::vector<BYTE>> GetData(UINT format) override;
    // A bitmap given as a DIB of any depth the clipboard reads; FALSE (the clipboard keeps what
    // it had) for a malformed one or an unknown format.
    BOOL SetData(UINT format, std::vector<BYTE> data) override;

private:
    bool m_bOpen = false;
    mutable std::map<UINT, BOOL> m_Available;
    QMetaObject::Connection m_Changed;
};

// The MIME type of a registered private format (the value form under which the system's own
// clipboard names registered formats); empty for a format that was never registered.
QString PrivateFormatMimeType(UINT format);
