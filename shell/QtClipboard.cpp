/*
 * Carries clipboard data between the model's format numbers and Qt's MIME types. A format is
 * turned into a type name, looked up in the cached list of offered types, and only then is the
 * data itself fetched and converted. The cache, m_Offered, is dropped on every change the
 * clipboard reports and before the program sets data of its own.
 */
#include "shell/QtClipboard.h"

#include "widgets/DibImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// A format registered as "Sample" gives application/x-qt-windows-mime;value="Sample".
QString PrivateFormatMimeType(UINT format) {
    const std::string name = GetClipboardFormatName(format);
    if (name.empty())
        return {};
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
        .arg(QString::fromStdString(name));
}

namespace {

// Qt offers an image under this type whenever the clipboard holds one in a format it reads.
const QString kImageMimeType = QStringLiteral("application/x-qt-image");

// Both bitmap formats map to one type, so they are available together or not at all.
QString MimeTypeOf(UINT format) {
    if (format == CF_DIB || format == CF_BITMAP)
        return kImageMimeType;
    return PrivateFormatMimeType(format);
}

} // namespace

CQtClipboard::CQtClipboard(DataSource source) : m_Source(std::move(source)) {
    if (!m_Source)
        m_Source = [] { return QGuiApplication::clipboard()->mimeData(); };
    // The lambda holds this and the connection has no receiver object to end it, so the destructor
    // must cut it by the kept handle.
    m_Changed = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [this] { m_Offered.reset(); });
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

const QStringList& CQtClipboard::OfferedTypes() const {
    if (!m_Offered) {
        // One question for the whole list: each type asked on its own would be a question to
        // the owner of its own, and Qt asks again at each one while the owner has not answered.
        const QMimeData* mime = m_Source();
        m_Offered = mime ? mime->formats() : QStringList();
    }
    return *m_Offered;
}

BOOL CQtClipboard::IsFormatAvailable(UINT format) const {
    const QString type = MimeTypeOf(format);
    return !type.isEmpty() && OfferedTypes().contains(type);
}

std::optional<std::vector<BYTE>> CQtClipboard::GetData(UINT format) {
    if (!IsFormatAvailable(format))
        return std::nullopt;
    // Only the type names are cached; the data is asked for afresh, and by now the source may
    // return nothing.
    const QMimeData* mime = m_Source();
    if (!mime)
        return std::nullopt;
    if (format == CF_DIB || format == CF_BITMAP) {
        std::vector<BYTE> dib = PackedDib32FromImage(qvariant_cast<QImage>(mime->imageData()));
        if (dib.empty())
            return std::nullopt;
        return dib;
    }
    const QByteArray bytes = mime->data(MimeTypeOf(format));
    // An offered private format without bytes gives an empty vector, which differs from the
    // nullopt of an absent one.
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
    // Reached only after the conversion succeeded, so a refused call leaves both the cache and the
    // clipboard as they were. The clipboard takes ownership of the released object.
    m_Offered.reset();
    QGuiApplication::clipboard()->setMimeData(mime.release());
    return TRUE;
}
