/*
 * Runs the image pages: a picture comes from a file or a built-in background, becomes the page's
 * counted source and is reported to the owning bar. File and background picks both pass through
 * Choose, which calls the virtual SetImage, so the extended page also moves its background sheet
 * to the new choice. A load by the bar calls SetImage directly and so sends no report. The preview
 * is composed lazily and dropped whenever the source is set.
 */
#include "properties/BitmapFillWnd.h"

#include "dib/Compositing.h"
#include "model/base/RefObject.h"
#include "model/document/BrowseImage.h"
#include "model/document/VantoraDoc.h"
#include "model/image/ImagePacks.h"
#include "model/image/ImageSource.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/GradientPreview.h"
#include "widgets/ImageComboBox.h"
#include "widgets/ImageFileDialogs.h"
#include "widgets/ImageListBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <cstdlib>

namespace {

constexpr int kDefaultBackground = 152;

} // namespace

CBitmapFillWnd::CBitmapFillWnd(QWidget* parent, int id) : CRegularBarWnd(parent, id) {
    m_pApply = MakeButton(GetApplyCaption(), RectLTRB(140, 23, 240, 48), 11104);
    // Sends the current source again without changing it; the test keeps a null source from being
    // reported.
    connect(m_pApply, &QPushButton::clicked, this, [this] {
        if (m_pImage)
            NotifyOwner();
    });
    m_pApply->setEnabled(false);
    m_pBrowse = MakeButton(QStringLiteral("Browse..."), RectLTRB(140, 68, 240, 93), 11103);
    connect(m_pBrowse, &QPushButton::clicked, this, &CBitmapFillWnd::OnBrowse);
    // Qt then does not clear the background first, so paintEvent has to fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CBitmapFillWnd::~CBitmapFillWnd() {
    SafeRelease(m_pImage);
}

QString CBitmapFillWnd::GetApplyCaption() const {
    return QStringLiteral("Apply Image Fill");
}

void CBitmapFillWnd::SetImage(CImageSource* source) {
    ReplaceRef(m_pImage, source);
    // The cached preview belongs to the former source; kept, it would go on being drawn for the
    // new one.
    m_Preview.reset();
    m_pApply->setEnabled(m_pImage != nullptr);
}

void CBitmapFillWnd::NotifyOwner() {
    // The source travels as a bare pointer inside LPARAM, with no reference added for the
    // receiver.
    SendToAncestor<CAttachedObjDialogBar>(this, WM_FILL_IMAGE_CHANGED,
                                          static_cast<WPARAM>(GetDlgCtrlID()),
                                          reinterpret_cast<LPARAM>(m_pImage));
}

void CBitmapFillWnd::Choose(CImageSource* source) {
    // Held while the page and the bar take their references: a new source has none yet.
    SafeAddRef(source);
    SetImage(source);
    NotifyOwner();
    // Drops only the temporary reference; the page's own, taken in SetImage, remains.
    SafeRelease(source);
    update(kPreviewRect.adjusted(-2, -2, 2, 2));
}

void CBitmapFillWnd::OnBrowse() {
    CBrowseImageDialog dialog(this, QString(), ImageFileFilters());
    if (!dialog.DoModal())
        return;
    // A null result leaves the page's source and preview as they were.
    if (CImageSource* source =
            FindOrLoadFileImage(GetCurrentDoc(), dialog.GetPathName().toStdString()))
        Choose(source);
}

SPreviewFit CBitmapFillWnd::Fit() const {
    // A top-down bitmap has a negative biHeight, so the sizes are taken as absolute values.
    const BITMAPINFOHEADER* image = m_pImage ? m_pImage->GetImage() : nullptr;
    // Without a picture the bare checkerboard fills the preview.
    return FitPreview(image ? QSize(std::abs(image->biWidth), std::abs(image->biHeight))
                            : kPreviewRect.size(),
                      kPreviewRect);
}

QRect CBitmapFillWnd::PictureRect() const {
    return Fit().rect;
}

const QImage& CBitmapFillWnd::PreviewImage() {
    // Tests whether a preview was composed, not whether it has pixels: a null QImage for an empty
    // rectangle is kept too, and is not worked out again at each paint.
    if (!m_Preview) {
        const SPreviewFit fit = Fit();
        const BITMAPINFOHEADER* image = m_pImage ? m_pImage->GetImage() : nullptr;
        m_Preview = fit.rect.isEmpty()
                        ? QImage()
                        : ComposeOnCheckerboard(image, fit.rect.size(), fit.BlendScale());
    }
    return *m_Preview;
}

void CBitmapFillWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(Qt::black);
    // The pen adds a pixel on the right and at the bottom, so this 123 by 93 rectangle covers 124
    // by 94 pixels from (10, 14). That is just the area Choose repaints.
    painter.drawRect(kPreviewRect.adjusted(-2, -2, 1, 1));
    // The whole fitted picture is shown, however small.
    painter.drawImage(PictureRect().topLeft(), PreviewImage());
}

CTabImageResSheet::CTabImageResSheet(QWidget* parent) : QTabWidget(parent) {
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    const struct {
        const char* pack;
        int firstImage;
        int id;
        const char* label;
    } sheets[2] = {{"BIN_BACKGROUND", kDefaultBackground, 11106, "Background1"},
                   {"BIN_BACKGROUND2", 359, 11107, "Background2"}};
    for (int i = 0; i < 2; ++i) {
        m_pCombos[i] = new CImageComboBox(this);
        m_pCombos[i]->setObjectName(QString::number(sheets[i].id));
        m_pCombos[i]->SetResourceType(sheets[i].pack);
        m_pCombos[i]->SetCurImageId(sheets[i].firstImage);
        // The combo keeps its thumbnail's height; the rest of the tab stays empty.
        auto* tab = new QWidget(this);
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(4, 4, 4, 4);
        // The layout moves the combo from the sheet to the tab page, so it shows and hides with
        // that tab.
        layout->addWidget(m_pCombos[i]);
        layout->addStretch(1);
        addTab(tab, QString::fromLatin1(sheets[i].label));
    }
}

void CTabImageResSheet::SelectImage(int imageId) {
    // A negative sheet number becomes the first tab, and the comparison below then fails on the
    // unclamped number.
    const int sheet = std::max(0, GetBackgroundSheet(imageId));
    setCurrentIndex(sheet);
    // An image of neither pack leaves the combo as it is.
    if (GetBackgroundSheet(imageId) == sheet)
        m_pCombos[sheet]->ShowImage(imageId);
}

CBitmapFillWndEx::CBitmapFillWndEx(QWidget* parent, int id) : CBitmapFillWnd(parent, id) {
    m_pSheet = new CTabImageResSheet(this);
    m_pSheet->setGeometry(RectLTRB(252, 6, 620, 116));
    m_pSheet->setFont(m_Font);
}

void CBitmapFillWndEx::SetImage(CImageSource* source) {
    CBitmapFillWnd::SetImage(source);
    // The kind is tested before the cast below; a file image or no source falls back to the
    // default background.
    const bool builtin = source && source->GetKind() == CImageSource::kBuiltin;
    m_pSheet->SelectImage(builtin ? static_cast<CResImageSource*>(source)->GetImageNumber()
                                  : kDefaultBackground);
}

void CBitmapFillWndEx::OnImageItemPicked(int imageId, const BITMAPINFOHEADER* image) {
    CVantoraDoc* doc = GetCurrentDoc();
    // Reusing the document's source for this number avoids a second one with its own copy of the
    // pixels.
    CImageSource* source = doc ? doc->FindResImageSource(imageId) : nullptr;
    if (!source) {
        if (!image)
            return;
        // The new source gets a 32-bit picture of its own either way: a plain copy when the depth
        // already fits, a conversion otherwise. If that fails, the page keeps its present source.
        DibPtr copy(image->biBitCount == 32 ? CopyDib(image) : ConvertTo32BitDib(image));
        if (!copy)
            return;
        auto* made = new CResImageSource(imageId);
        // The smart pointer gives up the bitmap here, so from now on the source is responsible for
        // it.
        made->SetImage(copy.release());
        source = made;
    }
    Choose(source);
}

LRESULT CBitmapFillWndEx::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both combos end up here; the image number alone tells which background was picked.
    if (msg == WM_IMAGE_ITEM_PICKED)
        OnImageItemPicked(static_cast<int>(wParam),
                          reinterpret_cast<const BITMAPINFOHEADER*>(lParam));
    return 0;
}
