// The system clipboard for the model: a private format registered by name travels under a
// private MIME type of that name; CF_DIB and CF_BITMAP are the clipboard's image, handed over as
// a packed 32-bit DIB.
#pragma once

#include "platform/Clipboard.h"

#include <QString>

class CQtClipboard : public IClipboard {
public:
    // The clipboard of the system has no lock to take: Open always succeeds.
    BOOL Open() override;
    void Close() override;
    BOOL IsFormatAvailable(UINT format) const override;
    std::optional<std::vector<BYTE>> GetData(UINT format) override;
    // A bitmap given as a DIB of any depth the clipboard reads; FALSE (the clipboard keeps what
    // it had) for a malformed one or an unknown format.
    BOOL SetData(UINT format, std::vector<BYTE> data) override;

private:
    bool m_bOpen = false;
};

// The MIME type of a registered private format (the value form under which the system's own
// clipboard names registered formats); empty for a format that was never registered.
QString PrivateFormatMimeType(UINT format);
