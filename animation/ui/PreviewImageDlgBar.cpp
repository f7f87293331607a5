/*
 * Holds the chosen preview format and swaps in the option page that goes with it. A click on a
 * format sets the page and m_nFormat, then asks the enclosing CPreviewImageFrameWnd for a refresh;
 * that window reads the format back through GetFormat and returns the file size through
 * ShowFileSize. The window is found by searching the ancestors, so outside one the refresh and
 * save requests do nothing.
 */
#include "animation/ui/PreviewImageDlgBar.h"

#include "animation/ui/GifCompressionPage.h"
#include "animation/ui/HtmlPageExport.h"
#include "animation/ui/JPGCompressionPage.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "model/document/VantoraDoc.h"
#include "qel/controls/WindowMessages.h"
#include "widgets/CommandIds.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CPreviewImageDlgBar::CPreviewImageDlgBar(QWidget* parent)
    : QDockWidget(parent), m_pOptions(new QGroupBox(QStringLiteral("Compression Options"))),
      m_pFileSize(new QLabel(QStringLiteral("File Size:"))),
      m_pSave(new QPushButton(QStringLiteral("Save..."))),
      m_pExportHtml(new QPushButton(QStringLiteral("Export Html File..."))) {
    setObjectName(QStringLiteral("1094"));
    // Docked below the page for good: no title bar to drag or close it by.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    setAllowedAreas(Qt::BottomDockWidgetArea);

    // Created without a parent: setWidget below hands it to the dock, and the layouts built on it
    // adopt the labels, buttons and group box that were also created without one.
    auto* body = new QWidget;
    auto* compression = new QGroupBox(QStringLiteral("Compression"), body);
    auto* formats = new QVBoxLayout(compression);
    const char* const captions[] = {"GIF Compression", "JPG Compression", "PNG Compression"};
    // The format constants index the captions and m_pFormats here and the command table in OnSave,
    // so all of them must keep the order GIF, JPG, PNG, from 0 to 2. The object names come out as
    // 1128, 1129 and 1130.
    for (int format = kPreviewGif; format <= kPreviewPng; ++format) {
        m_pFormats[format] = new QRadioButton(QString::fromLatin1(captions[format]), compression);
        m_pFormats[format]->setObjectName(QString::number(1128 + format));
        formats->addWidget(m_pFormats[format]);
    }
    m_pFileSize->setObjectName(QStringLiteral("1131"));
    m_pSave->setObjectName(QStringLiteral("1132"));
    m_pExportHtml->setObjectName(QStringLiteral("1068"));
    m_pOptions->setObjectName(QStringLiteral("1076"));
    auto* options = new QHBoxLayout(m_pOptions);
    options->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(compression);
    left->addWidget(m_pFileSize);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pExportHtml);
    left->addLayout(buttons);
    left->addStretch();
    auto* layout = new QHBoxLayout(body);
    layout->addLayout(left);
    layout->addWidget(m_pOptions);
    layout->addStretch();
    setWidget(body);

    // Checking the button from code emits no clicked, so the matching page is put in by hand.
    // m_nFormat already starts as GIF.
    m_pFormats[kPreviewGif]->setChecked(true);
    SetPage(new CGifCompressionPage);
    // Room for the larger page, so that the bar keeps its layout when the format changes; the
    // bar keeps its height and the page above takes the rest.
    m_pOptions->setMinimumSize(m_pOptions->sizeHint());
    // Measured only now because the page and the minimum size set above both count in the hint.
    body->setFixedHeight(body->sizeHint().height());
    connect(m_pFormats[kPreviewGif], &QRadioButton::clicked, this,
            &CPreviewImageDlgBar::OnGifCompression);
    connect(m_pFormats[kPreviewJpg], &QRadioButton::clicked, this,
            &CPreviewImageDlgBar::OnJpgCompression);
    connect(m_pFormats[kPreviewPng], &QRadioButton::clicked, this,
            &CPreviewImageDlgBar::OnPngCompression);
}

// Takes ownership of the page, which must be a new one or null: the current page is deleted first,
// which also removes it from the layout. Null leaves the group empty.
void CPreviewImageDlgBar::SetPage(QWidget* page) {
    delete m_pPage;
    m_pPage = page;
    if (page) {
        m_pOptions->layout()->addWidget(page);
        page->show();
    }
}

void CPreviewImageDlgBar::RefreshPreview() {
    if (CPreviewImageFrameWnd* frame = FindAncestor<CPreviewImageFrameWnd>(this))
        frame->SchedulePreviewUpdate();
}

void CPreviewImageDlgBar::OnGifCompression() {
    // Clicking the format already chosen emits clicked again, and the test then keeps the page.
    // After PNG the page is null, the cast fails and a new page is made.
    if (!qobject_cast<CGifCompressionPage*>(m_pPage))
        SetPage(new CGifCompressionPage);
    // Set before the refresh is asked for, since the refresh writes whatever GetFormat returns.
    m_nFormat = kPreviewGif;
    RefreshPreview();
}

void CPreviewImageDlgBar::OnJpgCompression() {
    if (!qobject_cast<CJPGCompressionPage*>(m_pPage))
        SetPage(new CJPGCompressionPage);
    m_nFormat = kPreviewJpg;
    RefreshPreview();
}

void CPreviewImageDlgBar::OnPngCompression() {
    // PNG has no options; the group's minimum size keeps its space while it is empty.
    SetPage(nullptr);
    m_nFormat = kPreviewPng;
    RefreshPreview();
}

// The button's own command ends up here and is turned into the export command of the current
// format. That one is posted, so it runs after this call has returned.
void CPreviewImageDlgBar::OnSave() {
    const UINT commands[] = {ID_EXPORT_GIF, ID_EXPORT_JPG, ID_EXPORT_PNG};
    if (CPreviewImageFrameWnd* frame = FindAncestor<CPreviewImageFrameWnd>(this))
        frame->PostCommand(commands[m_nFormat]);
}

void CPreviewImageDlgBar::OnExportHtml() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        ExportHtmlPage(window(), *doc, m_nFormat);
}

// UpdatePreview passes 0 when there is no document with frames or the preview could not be saved.
void CPreviewImageDlgBar::ShowFileSize(long size) {
    m_pFileSize->setText(size == 0 ? QStringLiteral("File Size: Not Available")
                                   : QStringLiteral("File Size: %1 Bytes").arg(size));
}

// For PNG the page is null, both casts give null and nothing is done.
void CPreviewImageDlgBar::ShowSettings() {
    if (auto* gif = qobject_cast<CGifCompressionPage*>(m_pPage))
        gif->ShowSettings();
    else if (auto* jpg = qobject_cast<CJPGCompressionPage*>(m_pPage))
        jpg->ShowSettings();
}

QString CPreviewImageDlgBar::GetFileSizeText() const {
    return m_pFileSize->text();
}
