/*
 * Edits two JPG settings that are kept in different places: the matte colour in the program and
 * the quality in the current document. The colour can therefore be shown and changed with no
 * document open, while the quality is read and stored only when there is one. ShowSettings fills
 * the controls, and deliver and the two handlers pass changes on to the matching Apply function.
 */
#include "animation/ui/JPGCompressionPage.h"

#include "animation/ui/CompressionSetting.h"
#include "model/app/VantoraApp.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kQualityId = 1143;
constexpr COLORREF kWhite = 0xFFFFFF;

} // namespace

CJPGCompressionPage::CJPGCompressionPage(QWidget* parent)
    : QWidget(parent), m_pMatte(new CXColorButton(this, 1142)),
      m_pQuality(new CQelSliderEdit(this, kQualityId)),
      m_pDefault(new QPushButton(QStringLiteral("Default Setting"), this)) {
    setObjectName(QStringLiteral("174"));
    m_pMatte->setObjectName(QStringLiteral("1142"));
    m_pQuality->setObjectName(QStringLiteral("1143"));
    m_pDefault->setObjectName(QStringLiteral("1067"));
    m_pMatte->EnableOtherButton(QStringLiteral("More..."));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Matte Color:"), this), 0, 0);
    grid->addWidget(m_pMatte, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Quality:"), this), 1, 0);
    grid->addWidget(m_pQuality, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(1--100)"), this), 1, 2);
    grid->addWidget(m_pDefault, 2, 0, 1, 3, Qt::AlignLeft);

    // The limits are set before ShowSettings places the stored quality within them.
    m_pQuality->SetRange(1, 100);
    ShowSettings();

    connect(m_pMatte, &CXColorButton::colorPicked, this, &CJPGCompressionPage::OnMatteColor);
    connect(m_pDefault, &QPushButton::clicked, this, &CJPGCompressionPage::OnDefaultSetting);
}

void CJPGCompressionPage::ShowSettings() {
    m_pMatte->SetColor(AfxGetApp()->m_crJpegBackground);
    // With no document the quality edit keeps its present position.
    if (const CVantoraDoc* doc = GetCurrentDoc())
        m_pQuality->SetPos(doc->m_nJpegQuality);
}

// Only the quality edit's own id is accepted; the new quality comes in lParam. Anything else is
// ignored and also answers 0.
LRESULT CJPGCompressionPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_EDIT_VALUE_CHANGED && wParam == kQualityId)
        if (CVantoraDoc* doc = GetCurrentDoc())
            ApplyDocumentSetting(this, doc->m_nJpegQuality, int32_t(lParam));
    return 0;
}

void CJPGCompressionPage::OnMatteColor(COLORREF colour) {
    ApplyProgramSetting(this, AfxGetApp()->m_crJpegBackground, colour);
}

// The controls are set directly and the values stored separately. Without a document only the
// colour is stored, since the quality has nowhere to go.
void CJPGCompressionPage::OnDefaultSetting() {
    m_pQuality->SetPos(90);
    m_pMatte->SetColor(kWhite);
    if (CVantoraDoc* doc = GetCurrentDoc())
        ApplyDocumentSetting(this, doc->m_nJpegQuality, int32_t(90));
    ApplyProgramSetting(this, AfxGetApp()->m_crJpegBackground, kWhite);
}
