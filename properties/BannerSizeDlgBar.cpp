/*
 * Builds the canvas size controls and keeps them in step with the current document. Typed values
 * arrive through deliver and picked sizes through the button clicks; both end in Resize, which
 * changes the document and then reloads every control from it. The document therefore stays the
 * one source of the size shown, and the reload guard keeps a load from being taken for an edit.
 */
#include "properties/BannerSizeDlgBar.h"

#include "model/document/VantoraDoc.h"
#include "model/project/ReadLimits.h"
#include "properties/BarControls.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using ReadLimits::kMaxBannerSide;
using ReadLimits::kMinBannerSide;

// The position in this table is also the index into m_Buttons and the argument of OnSizeButton, so
// one order serves all three. The ids run on from IDC_FIRST_SIZE without gaps.
const std::array<CBannerSizeDlgBar::SCommonSize, 18> CBannerSizeDlgBar::kCommonSizes = {{
    {1004, "468 X 60    Standard", 468, 60},
    {1005, "728 X 90    Leaderboard", 728, 90},
    {1006, "234 X 60    Half-Banner", 234, 60},
    {1007, "392 X 72    Banner w/Nav Bar", 392, 72},
    {1008, "125 X 125  Square Banner", 125, 125},
    {1009, "120 X 240  Vertical Banner  ", 120, 240},
    {1010, "88 X 31      Small Button", 88, 31},
    {1011, "300 X 250  Medium Rectangle", 300, 250},
    {1012, "180 X 150  Rectangle", 180, 150},
    {1013, "250 X 250  Square Pop-Up", 250, 250},
    {1014, "240 X 400  Vertical Rectangle", 240, 400},
    {1015, "336 X 280  Large Rectangle", 336, 280},
    {1016, "120 X 90    Button", 120, 90},
    {1017, "300 X 600  Half Page Ad", 300, 600},
    {1018, "80 X 15      Blog Button", 80, 15},
    {1019, "120 X 600  Skyscraper", 120, 600},
    {1020, "160 X 600  Wide Skyscraper", 160, 600},
    {1021, "120 X 60    Button", 120, 60},
}};

CBannerSizeDlgBar::CBannerSizeDlgBar(QWidget* parent)
    : CAttachedObjDialogBar(parent, kControlId),
      m_pWidthEdit(NewDigitalEdit(this, IDC_WIDTH, kMinBannerSide, kMaxBannerSide)),
      m_pHeightEdit(NewDigitalEdit(this, IDC_HEIGHT, kMinBannerSide, kMaxBannerSide)) {
    QGroupBox* size = NewGroup(this, QStringLiteral("Size"));
    // The edits were made in the initializer list, before the group existed, with the bar as
    // parent.
    m_pWidthEdit->setParent(size);
    m_pHeightEdit->setParent(size);
    auto* sizeGrid = new QGridLayout(size);
    const QString range = QStringLiteral("(1-2000 Pixels)");
    sizeGrid->addWidget(NewStatic(size, QStringLiteral("Width:")), 0, 0);
    sizeGrid->addWidget(m_pWidthEdit, 0, 1);
    sizeGrid->addWidget(NewStatic(size, range), 0, 2);
    sizeGrid->addWidget(NewStatic(size, QStringLiteral("Height:")), 1, 0);
    sizeGrid->addWidget(m_pHeightEdit, 1, 1);
    sizeGrid->addWidget(NewStatic(size, range), 1, 2);
    sizeGrid->setRowStretch(2, 1);

    QGroupBox* common = NewGroup(this, QStringLiteral("Common Web Graphics Sizes"));
    auto* commonGrid = new QGridLayout(common);
    commonGrid->setHorizontalSpacing(12);
    constexpr int kRows = 6;
    for (size_t i = 0; i < kCommonSizes.size(); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kCommonSizes[i].text), common);
        SetControlId(button, kCommonSizes[i].id);
        // The bar sets the checks itself: no size of the list may be checked at all.
        button->setAutoExclusive(false);
        // Uses clicked, which setChecked does not emit, so checking buttons during a load does not
        // resize the canvas.
        connect(button, &QRadioButton::clicked, this, [this, i] { OnSizeButton(int(i)); });
        // Fills column by column: entry 7 goes to row 7 % 6 = 1, column 7 / 6 = 1. The 18 entries
        // make three full columns.
        commonGrid->addWidget(button, int(i) % kRows, int(i) / kRows);
        m_Buttons[i] = button;
    }

    auto* row = new QHBoxLayout(this);
    row->addWidget(size, 0, Qt::AlignTop);
    row->addWidget(common, 0, Qt::AlignTop);
    row->addStretch(1);
}

void CBannerSizeDlgBar::UpdateFromObject(CObjItem*) {
    // Held until the function returns, so reports caused by the SetPos calls below are ignored in
    // deliver. Otherwise a report after the first call could resize the document to the new width
    // with the old height.
    const CReloadGuard guard;
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    m_pWidthEdit->SetRange(kMinBannerSide, kMaxBannerSide);
    m_pHeightEdit->SetRange(kMinBannerSide, kMaxBannerSide);
    m_pWidthEdit->SetPos(doc->m_nWidth);
    m_pHeightEdit->SetPos(doc->m_nHeight);
    for (size_t i = 0; i < kCommonSizes.size(); ++i) {
        const bool match =
            kCommonSizes[i].width == doc->m_nWidth && kCommonSizes[i].height == doc->m_nHeight;
        // With auto-exclusion off, a click on the button already checked unchecks it; the reload
        // after the click finds the match and checks it again.
        if (m_Buttons[i]->isChecked() != match)
            m_Buttons[i]->setChecked(match);
    }
}

LRESULT CBannerSizeDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM) {
    const int id = int(wParam);
    // Either edit sends both values, since the canvas is resized as a whole.
    if (msg == WM_EDIT_VALUE_CHANGED && (id == IDC_WIDTH || id == IDC_HEIGHT) && !IsReloading())
        Resize(m_pWidthEdit->GetPos(), m_pHeightEdit->GetPos());
    return 0;
}

void CBannerSizeDlgBar::OnSizeButton(int index) {
    const SCommonSize& size = kCommonSizes[size_t(index)];
    m_pWidthEdit->SetPos(size.width);
    m_pHeightEdit->SetPos(size.height);
    Resize(size.width, size.height);
}

// The reload shows the size the document holds after the call, which need not be the one asked
// for. Without a document nothing is resized and the reload returns early.
void CBannerSizeDlgBar::Resize(int width, int height) {
    if (CVantoraDoc* doc = GetCurrentDoc())
        doc->ResizeCanvas(width, height);
    // Also when nothing changed: a click on a button checks it whatever the size.
    UpdateFromObject(nullptr);
}
