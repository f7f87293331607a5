/*
 * Reads an image's header and then its first picture on a small thread pool, and hands both back
 * to the loader's own thread as queued calls. Request and Cancel raise a shared counter, and a
 * worker or report whose number no longer matches it stops there. The workers hold the shared
 * channel, not the loader, so they may outlive it. A flag and a single-shot timer, both used only
 * on the loader's thread, end each request with one picture, one failure or a bad header.
 */
#include "widgets/ImagePreviewLoader.h"

#include "animation/import/ImportFormats.h"
#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageFormat.h"
#include "widgets/DibImage.h"

#include <QMetaObject>
#include <QRunnable>
#include <QThreadPool>

#include <atomic>
#include <mutex>

// What the worker reports to: cleared (under the lock) when the loader goes, so a late worker
// posts to nobody.
struct CImagePreviewLoader::SChannel {
    std::mutex mutex;
    CImagePreviewLoader* receiver = nullptr;
    // The newest request's number (a cancel counts as one): a worker, or a report, whose file
    // the user has already passed is dropped.
    std::atomic<quint64> latest{0};

    bool Passed(quint64 generation) const { return generation != latest.load(); }

    // The lock is held until the call is queued, so the destructor cannot finish between the test
    // of receiver and its use. Qt discards calls still queued for an object that is destroyed.
    template <class F> void Post(F call) {
        std::lock_guard lock(mutex);
        if (CImagePreviewLoader* to = receiver)
            QMetaObject::invokeMethod(
                to, [to, call = std::move(call)] { call(to); }, Qt::QueuedConnection);
    }
};

namespace {

// With two threads, a third request waits in the pool; if it was passed meanwhile, its first
// Passed check ends it before the file is touched.
QThreadPool& PreviewPool() {
    static QThreadPool pool;
    static std::once_flag once;
    std::call_once(once, [] { pool.setMaxThreadCount(2); });
    return pool;
}

QImage DecodeFirstImage(const std::string& path, LONG format) {
    CQelImageInfoPack pack;
    if (!pack.SetPath(path))
        return {};
    pack.m_nFormat = format;
    QImage image;
    if (LoadFirstImage(&pack, CImagePreviewLoader::kLimits) == QEL_OK && pack.m_pDib) {
        // A 32-bit image keeps its alpha, as the object made of the file does; the conversion
        // would make every pixel opaque.
        DibPtr converted;
        const BITMAPINFOHEADER* dib32 = pack.m_pDib;
        if (dib32->biBitCount != 32) {
            converted.reset(ConvertTo32BitDib(pack.m_pDib, pack.m_pMask));
            dib32 = converted.get();
        }
        image = ImageFromDib32(dib32);
    }
    // The image is built above because dib32 may point into the pack, whose DIBs go here.
    pack.DestroyAllDibs();
    return image;
}

} // namespace

CImagePreviewLoader::CImagePreviewLoader(QObject* parent)
    : QObject(parent), m_pChannel(std::make_shared<SChannel>()) {
    m_pChannel->receiver = this;
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(2000);
    connect(&m_Timer, &QTimer::timeout, this, &CImagePreviewLoader::OnTimeout);
}

CImagePreviewLoader::~CImagePreviewLoader() {
    std::lock_guard lock(m_pChannel->mutex);
    m_pChannel->receiver = nullptr;
}

void CImagePreviewLoader::Request(const QString& path) {
    const quint64 generation = ++m_pChannel->latest;
    m_strPath = path;
    m_bWaiting = true;
    m_Timer.start();
    const std::string file = path.toStdString();
    // The worker captures copies of the channel, number and path, and never this.
    std::shared_ptr<SChannel> channel = m_pChannel;
    PreviewPool().start([channel, generation, file] {
        if (channel->Passed(generation))
            return;
        const SImportFormat format = ImportFormatOf(file);
        SQelImageHeader header;
        const bool ok = format.format != QEL_FORMAT_NONE &&
                        ProbeImageFile(file, format.format, header) == QEL_OK;
        channel->Post([generation, ok, header](CImagePreviewLoader* to) {
            to->OnHeader(generation, ok, header);
        });
        // The header is posted before the slower decoding, so the size can show early; this second
        // check spares decoding a file already passed.
        if (channel->Passed(generation))
            return;
        QImage image;
        if (ok)
            image = DecodeFirstImage(file, format.format);
        channel->Post(
            [generation, image](CImagePreviewLoader* to) { to->OnImage(generation, image); });
    });
}

void CImagePreviewLoader::Cancel() {
    ++m_pChannel->latest;
    m_bWaiting = false;
    m_Timer.stop();
}

void CImagePreviewLoader::OnHeader(quint64 generation, bool ok, SQelImageHeader header) {
    if (m_pChannel->Passed(generation) || !m_bWaiting)
        return;
    emit headerRead(m_strPath, ok, header);
    if (!ok) {
        m_bWaiting = false;
        m_Timer.stop();
    }
}

void CImagePreviewLoader::OnImage(quint64 generation, QImage image) {
    if (m_pChannel->Passed(generation) || !m_bWaiting)
        return;
    m_bWaiting = false;
    m_Timer.stop();
    if (image.isNull())
        emit imageFailed(m_strPath);
    else
        emit imageRead(m_strPath, image);
}

// The counter stays as it is, so the late worker still posts; the cleared m_bWaiting is what makes
// OnHeader and OnImage ignore it.
void CImagePreviewLoader::OnTimeout() {
    if (!m_bWaiting)
        return;
    m_bWaiting = false;
    emit imageFailed(m_strPath);
}
