// The system clipboard for the model: a private format registered by name travels under a
// private MIME type of that name; CF_DIB and CF_BITMAP are the clipboard's image, handed over as
// a packed 32-bit DIB.
#pragma once

#include "platform/Clipboard.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMimeData;

class CQtClipboard : public IClipboard {
public:
    // The clipboard's data as the window system offers it. Each question put to it may wait
    // on the program that owns the clipboard, up to the window system's time limit.
    using DataSource = std::function<const QMimeData*()>;

    // The system's clipboard; tests pass a source of their own.
    explicit CQtClipboard(DataSource source = {});
    ~CQtClipboard() override;
    CQtClipboard(const CQtClipboard&) = delete;
    CQtClipboard& operator=(const CQtClipboard&) = delete;

    // The clipboard of the system has no lock to take: Open always succeeds.
    BOOL Open() override;
    void Close() override;
    // What the clipboard offers is asked once, in one question, and kept until the clipboard
    // reports a change: the commands ask at every update, and an owner that does not answer
    // would make each question wait out the limit again. No answer offers nothing.
    BOOL IsFormatAvailable(UINT format) const override;
    std::optional<std::vector<BYTE>> GetData(UINT format) override;
    // A bitmap given as a DIB of any depth the clipboard reads; FALSE (the clipboard keeps what
    // it had) for a malformed one or an unknown format.
    BOOL SetData(UINT format, std::vector<BYTE> data) override;

private:
    const QStringList& OfferedTypes() const;

    DataSource m_Source;
    bool m_bOpen = false;
    mutable std::optional<QStringList> m_Offered;
    QMetaObject::Connection m_Changed;
};

// The MIME type of a registered private format (the value form under which the system's own
// clipboard names registered formats); empty for a format that was never registered.
QString PrivateFormatMimeType(UINT format);
