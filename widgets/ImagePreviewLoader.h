// Reads what the image dialogs preview on a worker thread: the header of the file under the
// cursor (size and stored depth), then its first image when that stays within 4096 x 4096 and
// 64 MB. Each request drops the results of the ones before it; an image that has not arrived
// two seconds after its request is given up. The worker touches no document objects.
#pragma once

#include "qel/imageio/QelImageProbe.h"

#include <QImage>
#include <QObject>
#include <QTimer>

#include <memory>

class CImagePreviewLoader : public QObject {
    Q_OBJECT
public:
    explicit CImagePreviewLoader(QObject* parent = nullptr);
    ~CImagePreviewLoader() override;

    // Starts reading the file; the signals of earlier requests no longer come.
    void Request(const QString& path);
    // Drops the current request.
    void Cancel();
    void SetTimeout(int milliseconds) { m_Timer.setInterval(milliseconds); }
    static constexpr SQelFirstImageLimits kLimits{};

signals:
    // The header: ok false when the file is not an image the program reads.
    void headerRead(const QString& path, bool ok, const SQelImageHeader& header);
    // The first image, 32 bits per pixel.
    void imageRead(const QString& path, const QImage& image);
    // No picture: too large, undecodable, or later than the time allowed.
    void imageFailed(const QString& path);

private:
    struct SChannel;

    void OnHeader(quint64 generation, bool ok, SQelImageHeader header);
    void OnImage(quint64 generation, QImage image);
    void OnTimeout();

    std::shared_ptr<SChannel> m_pChannel;
    QTimer m_Timer;
    QString m_strPath;
    bool m_bWaiting = false;
};
