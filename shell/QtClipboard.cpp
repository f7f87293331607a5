#include "shell/QtClipboard.h"

#include "widgets/DibImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString PrivateFormatMimeType(UINT format) {
    const std::string name = GetClipboardFormatName(format);
    if (name.empty())
        return {};
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
        .arg(QString::fromStdString(name));
}

CQtClipboard::CQtClipboard() {
    m_Changed = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [this] { m_Available.clear(); });
}

CQtClipboard::~CQtClipboard() {
    QObject::disconnect(m_Changed);
}

BOOL CQtClipboard::Open() {
    m_bOpen = true;
    return TRUE;
}

void CQtClipboard::Close() {
    m_bOpen = false;
}

BOOL CQtClipboard::IsFormatAvailable(UINT format) const {
    if (const auto kept = m_Available.find(format); kept != m_Available.end())
        return kept->second;
    BOOL available = FALSE;
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
        if (format == CF_DIB || format == CF_BITMAP) {
            available = mime->hasImage();
        } else {
            const QString type = PrivateFormatMimeType(format);
            available = !type.isEmpty() && mime->hasFormat(type);
        }
    }
    m_Available[format] = available;
    return available;
}

std::optional<std::vector<BYTE>> CQtClipboard::GetData(UINT format) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return std::nullopt;
    if (format == CF_DIB || format == CF_BITMAP) {
        if (!mime->hasImage())
            return std::nullopt;
        std::vector<BYTE> dib = PackedDib32FromImage(qvariant_cast<QImage>(mime->imageData()));
        if (dib.empty())
            return std::nullopt;
        return dib;
    }
    const QString type = PrivateFormatMimeType(format);
    if (type.isEmpty() || !mime->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = mime->data(type);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

BOOL CQtClipboard::SetData(UINT format, std::vector<BYTE> data) {
    auto mime = std::make_unique<QMimeData>();
    if (format == CF_DIB || format == CF_BITMAP) {
        const QImage image = ImageFromPackedDib(data);
        if (image.isNull())
            return FALSE;
        mime->setImageData(image);
    } else {
        const QString type = PrivateFormatMimeType(format);
        if (type.isEmpty())
            return FALSE;
        mime->setData(
            type, QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    }
    m_Available.clear();
    QGuiApplication::clipboard()->setMimeData(mime.release());
    return TRUE;
}
