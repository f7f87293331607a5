/*
 * Ties the GIF option controls to the fields of the current document and to one program-wide
 * export choice. ShowSettings carries the stored values into the controls. Changes travel back
 * through deliver for the two slider edits and through the click and colour handlers for the rest,
 * ending in ApplyDocumentSetting or ApplyProgramSetting. The document is looked up at each use and
 * not kept, so the page still works after another document becomes current, and a document setting
 * changed with none open is dropped.
 */
#include "animation/ui/GifCompressionPage.h"

#include "animation/ui/CompressionSetting.h"
#include "model/app/VantoraApp.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These ids are handed to the slider edits on construction and come back as wParam in deliver,
// which tells the two edits apart by them.
constexpr int kColorsId = 1133;
constexpr int kIntensityId = 1134;
constexpr COLORREF kWhite = 0xFFFFFF;

} // namespace

CGifCompressionPage::CGifCompressionPage(QWidget* parent)
    : QWidget(parent), m_pColors(new CQelSliderEdit(this, kColorsId)),
      m_pDither(new QCheckBox(QStringLiteral("Dither Needed"), this)),
      m_pIntensity(new CQelSliderEdit(this, kIntensityId)), m_pMatte(new CXColorButton(this, 1142)),
      m_pOldBrowser(new QCheckBox(QStringLiteral("Compatible with Old Web Browsers"), this)),
      m_pWhole(new QRadioButton(QStringLiteral("Save Whole Animation"), this)),
      m_pActive(new QRadioButton(QStringLiteral("Save Active Frame"), this)),
      m_pDefault(new QPushButton(QStringLiteral("Default Setting"), this)) {
    setObjectName(QStringLiteral("173"));
    m_pColors->setObjectName(QStringLiteral("1133"));
    m_pDither->setObjectName(QStringLiteral("1137"));
    m_pIntensity->setObjectName(QStringLiteral("1134"));
    m_pMatte->setObjectName(QStringLiteral("1142"));
    m_pOldBrowser->setObjectName(QStringLiteral("1139"));
    m_pWhole->setObjectName(QStringLiteral("1140"));
    m_pActive->setObjectName(QStringLiteral("1141"));
    m_pDefault->setObjectName(QStringLiteral("1067"));
    m_pMatte->EnableOtherButton(QStringLiteral("More..."));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Color Count:"), this), 0, 0);
    grid->addWidget(m_pColors, 0, 1);
    grid->addWidget(m_pDither, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Dither Intensity:"), this), 2, 0);
    grid->addWidget(m_pIntensity, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Matte Color:"), this), 3, 0);
    grid->addWidget(m_pMatte, 3, 1);
    grid->setColumnMinimumWidth(2, 12);
    grid->addWidget(m_pOldBrowser, 0, 3);
    grid->addWidget(m_pWhole, 1, 3);
    grid->addWidget(m_pActive, 2, 3);
    grid->addWidget(m_pDefault, 3, 3, Qt::AlignLeft);

    // The ranges go in before ShowSettings sets the positions, so that the stored values meet the
    // final limits.
    m_pColors->SetRange(2, 256);
    m_pIntensity->SetRange(0, 100);
    ShowSettings();

    // The buttons are connected by clicked, which setChecked does not emit, so ShowSettings and
    // OnDefaultSetting can set them without a handler writing the value back.
    connect(m_pMatte, &CXColorButton::colorPicked, this, &CGifCompressionPage::OnMatteColor);
    connect(m_pDither, &QCheckBox::clicked, this, &CGifCompressionPage::OnDither);
    connect(m_pOldBrowser, &QCheckBox::clicked, this, &CGifCompressionPage::OnOldBrowser);
    connect(m_pDefault, &QPushButton::clicked, this, &CGifCompressionPage::OnDefaultSetting);
    connect(m_pWhole, &QRadioButton::clicked, this, &CGifCompressionPage::OnWholeAnimation);
    connect(m_pActive, &QRadioButton::clicked, this, &CGifCompressionPage::OnActiveFrame);
}

// With no current document, the document's controls keep what they show, while the intensity
// edit's enabling and the radio buttons are still brought up to date.
void CGifCompressionPage::ShowSettings() {
    if (const CVantoraDoc* doc = GetCurrentDoc()) {
        m_pColors->SetPos(doc->m_nColors);
        m_pIntensity->SetPos(doc->m_nIntensity);
        m_pOldBrowser->setChecked(doc->m_bOldBrowser != 0);
        // The stored value runs against the box: 0 means dithering is on, and any other value,
        // such as the -1 OnDither writes, shows as unchecked.
        m_pDither->setChecked(doc->m_nDither == 0);
        m_pMatte->SetColor(doc->m_crMatte);
    }
    // This follows the box as just set, so it must come after the setChecked above, which does not
    // run OnDither.
    EnableIntensity(m_pDither->isChecked());
    (AfxGetApp()->m_nGifExportChoice != 0 ? m_pWhole : m_pActive)->setChecked(true);
}

void CGifCompressionPage::EnableIntensity(bool enable) {
    m_pIntensity->setEnabled(enable);
}

// The new value arrives in lParam. Other messages, unknown ids and edits made with no document are
// ignored, and the result is 0 in every case.
LRESULT CGifCompressionPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    CVantoraDoc* doc = GetCurrentDoc();
    if (msg != WM_EDIT_VALUE_CHANGED || !doc)
        return 0;
    if (wParam == kColorsId)
        ApplyDocumentSetting(this, doc->m_nColors, int32_t(lParam));
    else if (wParam == kIntensityId)
        ApplyDocumentSetting(this, doc->m_nIntensity, int32_t(lParam));
    return 0;
}

void CGifCompressionPage::OnMatteColor(COLORREF colour) {
    if (CVantoraDoc* doc = GetCurrentDoc())
        ApplyDocumentSetting(this, doc->m_crMatte, colour);
}

// When clicked arrives, the box already holds its new state. The intensity edit follows it even
// when there is no document to store the value in.
void CGifCompressionPage::OnDither() {
    const bool on = m_pDither->isChecked();
    EnableIntensity(on);
    if (CVantoraDoc* doc = GetCurrentDoc())
        ApplyDocumentSetting(this, doc->m_nDither, int32_t(on ? 0 : -1));
}

void CGifCompressionPage::OnOldBrowser() {
    if (CVantoraDoc* doc = GetCurrentDoc())
        ApplyDocumentSetting(this, doc->m_bOldBrowser, int32_t(m_pOldBrowser->isChecked() ? 1 : 0));
}

// The choice belongs to the program, so no document is needed. 1 stands for the whole animation
// and 0 for the active frame, matching the test in ShowSettings.
void CGifCompressionPage::OnWholeAnimation() {
    ApplyProgramSetting(this, AfxGetApp()->m_nGifExportChoice, 1);
}

void CGifCompressionPage::OnActiveFrame() {
    ApplyProgramSetting(this, AfxGetApp()->m_nGifExportChoice, 0);
}

// Without a document it leaves before touching a control, so the page never shows defaults that
// were not stored. Otherwise the controls are set first and the five document fields are then
// applied one by one.
void CGifCompressionPage::OnDefaultSetting() {
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    m_pColors->SetPos(256);
    m_pDither->setChecked(true);
    // Checking the box from code does not run OnDither, so the intensity edit has to be enabled
    // here.
    EnableIntensity(true);
    m_pIntensity->SetPos(100);
    m_pMatte->SetColor(kWhite);
    m_pOldBrowser->setChecked(true);
    // The radio buttons keep their choice.
    ApplyDocumentSetting(this, doc->m_nColors, int32_t(256));
    // Zero is the value for dithering on, in step with the box checked above.
    ApplyDocumentSetting(this, doc->m_nDither, int32_t(0));
    ApplyDocumentSetting(this, doc->m_nIntensity, int32_t(100));
    ApplyDocumentSetting(this, doc->m_crMatte, kWhite);
    ApplyDocumentSetting(this, doc->m_bOldBrowser, int32_t(1));
}
