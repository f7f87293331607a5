/*
 * Shows a picture, its size and its colours for the selected path, using a loader that answers
 * through signals. A new path clears the panel, which cancels the running request, and then starts
 * another. The header normally fills the text fields first and the picture follows; a picture
 * without a known size in its header fills the fields itself. The application's preview setting
 * decides whether a selection is read at all, and the last path is kept so that switching the
 * preview on can read it.
 */
#include "widgets/ImagePreviewPanel.h"

#include "dib/Compositing.h"
#include "model/app/VantoraApp.h"
#include "widgets/FrameDrawing.h"
#include "widgets/GalleryImages.h"
#include "widgets/ImagePreviewLoader.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

// A 400 x 100 image in a 200 x 100 area has ratios 2 and 1, so it is drawn 200 x 50 and starts 25
// pixels below the area's top.
QRect PreviewImageRect(QSize image, const QRect& area) {
    if (area.width() < 1 || area.height() < 1 || image.width() < 1 || image.height() < 1)
        return {};
    int w = image.width(), h = image.height();
    if (w > area.width() || h > area.height()) {
        const double byWidth = double(w) / area.width();
        // This quotient is rounded to float while the width's stays double; as the sides are
        // truncated, changing either precision can move a side by a pixel.
        const double byHeight = double(float(h) / float(area.height()));
        const double ratio = std::max(byWidth, byHeight);
        w = std::max(1, int(w / ratio));
        h = std::max(1, int(h / ratio));
    }
    return {area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h};
}

// Depth 4 gives "16", 8 gives "256" and 24 or 32 "Truecolor"; zero or a negative depth counts as 0
// bits and gives "1".
QString ColorsText(int bitCount) {
    if (bitCount > 8)
        return bitCount == 16 ? QStringLiteral("Hicolor") : QStringLiteral("Truecolor");
    return QString::number(1 << std::max(0, bitCount));
}

CPreviewArea::CPreviewArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("1098"));
    setMinimumSize(120, 110);
}

void CPreviewArea::SetImage(const QImage& image) {
    m_Image = image;
    m_bNoPreview = false;
    update();
}

// Passing true also drops the picture, so ImageRect becomes empty; passing false leaves the
// picture as it is.
void CPreviewArea::SetNoPreview(bool none) {
    m_bNoPreview = none;
    if (none)
        m_Image = QImage();
    update();
}

void CPreviewArea::Clear() {
    m_Image = QImage();
    m_bNoPreview = false;
    update();
}

// The inset of 2 pixels leaves room for the frame that paintEvent draws just outside the image: a
// 120 x 110 widget offers 116 x 106.
QRect CPreviewArea::ImageRect() const {
    return m_Image.isNull() ? QRect()
                            : PreviewImageRect(m_Image.size(), rect().adjusted(2, 2, -2, -2));
}

void CPreviewArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_bNoPreview) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No preview"));
        return;
    }
    const QRect target = ImageRect();
    if (target.isEmpty())
        return;
    // Transparency shows the checkerboard of the fill pages through the picture.
    FillCheckerboard(painter, target, kCheckerLight, kCheckerDark);
    painter.drawImage(target, m_Image);
    DrawSunkenFrame(painter, target.adjusted(-2, -2, 2, 2), FaceColorOf(this));
}

CImagePreviewPanel::CImagePreviewPanel(QWidget* parent)
    : QGroupBox(parent), m_pArea(new CPreviewArea(this)), m_pWidth(new QLabel(this)),
      m_pHeight(new QLabel(this)), m_pColors(new QLabel(this)),
      m_pCheck(new QCheckBox(QStringLiteral("Show &preview"), this)),
      m_pLoader(new CImagePreviewLoader(this)) {
    m_pWidth->setObjectName(QStringLiteral("1003"));
    m_pHeight->setObjectName(QStringLiteral("1004"));
    m_pColors->setObjectName(QStringLiteral("1005"));
    m_pCheck->setObjectName(QStringLiteral("1006"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pArea, 1);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Width:"), m_pWidth);
    fields->addRow(QStringLiteral("Height:"), m_pHeight);
    fields->addRow(QStringLiteral("# Colors:"), m_pColors);
    layout->addLayout(fields);
    layout->addWidget(m_pCheck);
    // Set before toggled is connected, because OnToggled flips the application's setting and must
    // not run for this initial state.
    m_pCheck->setChecked(AfxGetApp()->m_bPreviewPicture != FALSE);
    connect(m_pCheck, &QCheckBox::toggled, this, &CImagePreviewPanel::OnToggled);
    connect(m_pLoader, &CImagePreviewLoader::headerRead, this, &CImagePreviewPanel::OnHeader);
    connect(m_pLoader, &CImagePreviewLoader::imageRead, this, &CImagePreviewPanel::OnImage);
    // Only the area changes here, so a size and depth already read from the header stay visible
    // beside "No preview".
    connect(m_pLoader, &CImagePreviewLoader::imageFailed, this,
            [this] { m_pArea->SetNoPreview(true); });
}

QString CImagePreviewPanel::GetWidthText() const {
    return m_pWidth->text();
}

QString CImagePreviewPanel::GetHeightText() const {
    return m_pHeight->text();
}

QString CImagePreviewPanel::GetColorsText() const {
    return m_pColors->text();
}

// The path is stored even while the preview is off, for OnToggled to use later.
void CImagePreviewPanel::OnSelectionChanged(const QString& path) {
    m_strPath = path;
    if (AfxGetApp()->m_bPreviewPicture)
        ShowInfo(path);
}

void CImagePreviewPanel::ShowInfo(const QString& path) {
    if (path.isEmpty())
        return;
    // Must come before Request: ClearInfo cancels the loader's current request and would otherwise
    // cancel the new one.
    ClearInfo();
    m_pLoader->Request(path);
}

void CImagePreviewPanel::ClearInfo() {
    m_pLoader->Cancel();
    m_pWidth->clear();
    m_pHeight->clear();
    m_pColors->clear();
    m_pArea->Clear();
}

// The setting is inverted, not copied from the box, and the file is read only when both end up on.
// Switching off keeps m_strPath, so switching on again reads the same file.
void CImagePreviewPanel::OnToggled(bool on) {
    CVantoraApp* app = AfxGetApp();
    app->m_bPreviewPicture = app->m_bPreviewPicture ? FALSE : TRUE;
    if (on && app->m_bPreviewPicture)
        ShowInfo(m_strPath);
    else
        ClearInfo();
}

void CImagePreviewPanel::OnHeader(const QString&, bool ok, const SQelImageHeader& header) {
    if (!ok) {
        // An unreadable file leaves the area blank, without "No preview", since the loader sends
        // no imageFailed after a bad header.
        ClearInfo();
        return;
    }
    if (!header.m_bSizeKnown)
        return; // a metafile: its fields come with its picture
    m_pWidth->setText(QString::number(header.m_nWidth));
    m_pHeight->setText(QString::number(header.m_nHeight));
    m_pColors->setText(ColorsText(header.m_nBitCount));
}

void CImagePreviewPanel::OnImage(const QString&, const QImage& image) {
    // The loader posts the header before the image, so an empty width here means that the header
    // gave no size. The depth is then that of the 32-bit picture, shown as "Truecolor".
    if (m_pWidth->text().isEmpty()) {
        m_pWidth->setText(QString::number(image.width()));
        m_pHeight->setText(QString::number(image.height()));
        m_pColors->setText(ColorsText(32));
    }
    m_pArea->SetImage(image);
}
