// The panel the image dialogs add beside the file list: the preview area (1098), the width
// (1003), height (1004) and colours (1005) of the file under the cursor, and "Show preview"
// (1006), which follows and flips the application's m_bPreviewPicture. With the preview off no
// file is read.
#pragma once

#include "qel/imageio/QelImageProbe.h"

#include <QGroupBox>
#include <QImage>

class CImagePreviewLoader;
class QCheckBox;
class QLabel;

// Where a preview draws an image inside an area: at its own size when it fits, else scaled down
// by the larger of the width and height ratios (sides truncated, at least 1); centred with the
// offsets halved. Empty for an area without pixels.
QRect PreviewImageRect(QSize image, const QRect& area);
// The colours of a stored depth: "Hicolor" for 16 bits, "Truecolor" above 8, else 2^bits.
QString ColorsText(int bitCount);

class CPreviewArea : public QWidget {
    Q_OBJECT
public:
    explicit CPreviewArea(QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    // "No preview" in place of a picture.
    void SetNoPreview(bool none);
    void Clear();
    const QImage& GetImage() const { return m_Image; }
    bool IsNoPreview() const { return m_bNoPreview; }
    // Where the image is drawn; empty without one.
    QRect ImageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_Image;
    bool m_bNoPreview = false;
};

class CImagePreviewPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CImagePreviewPanel(QWidget* parent = nullptr);

    // The selection changed: shows the information of the path while the preview is on (an
    // empty path is ignored).
    void OnSelectionChanged(const QString& path);
    // Empties the fields and the preview.
    void ClearInfo();

    CPreviewArea* GetArea() const { return m_pArea; }
    QCheckBox* GetPreviewCheck() const { return m_pCheck; }
    QString GetWidthText() const;
    QString GetHeightText() const;
    QString GetColorsText() const;
    CImagePreviewLoader* GetLoader() const { return m_pLoader; }

private:
    void ShowInfo(const QString& path);
    void OnToggled(bool on);
    void OnHeader(const QString& path, bool ok, const SQelImageHeader& header);
    void OnImage(const QString& path, const QImage& image);

    CPreviewArea* m_pArea;
    QLabel* m_pWidth;
    QLabel* m_pHeight;
    QLabel* m_pColors;
    QCheckBox* m_pCheck;
    CImagePreviewLoader* m_pLoader;
    QString m_strPath;
};
