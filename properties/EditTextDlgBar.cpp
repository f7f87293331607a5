#include "properties/EditTextDlgBar.h"

#include "model/commands/TextCmds.h"
#include "model/document/VantoraDoc.h"
#include "model/edits/TextEdits.h"
#include "model/text/TextContent.h"
#include "model/text/TextRunArray.h"
#include "platform/FontTypes.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "properties/EditPropertiesBar.h"
#include "properties/FontComboBox.h"
#include "properties/FontSizeComboBox.h"
#include "properties/QtRichEdit.h"
#include "qel/controls/QelSliderEdit.h"
#include "widgets/IconCheckButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The format with only the face named.
CHARFORMAT2 FaceFormat(const QString& face) {
    CHARFORMAT2 cf;
    cf.dwMask = CFM_FACE;
    SetFaceName(cf, face.toStdString());
    return cf;
}

CHARFORMAT2 SizeFormat(LONG twips) {
    CHARFORMAT2 cf;
    cf.dwMask = CFM_SIZE;
    cf.yHeight = twips;
    return cf;
}

CHARFORMAT2 EffectFormat(DWORD effect, bool on) {
    CHARFORMAT2 cf;
    cf.dwMask = effect; // the effect bits are their mask bits
    cf.dwEffects = on ? effect : 0;
    return cf;
}

void ShowRuns(CQtRichEdit& edit, const CTextRunArray& runs) {
    // Runs without text leave the edit as it is: it must not keep another object's text.
    edit.SetTextEx(u"");
    runs.ToRichEdit(edit);
}

} // namespace

CEditTextDlgBar::CEditTextDlgBar(QWidget* parent)
    : CAttachedObjDialogBar(parent, kControlId),
      m_wndItalic(new CIconCheckButton(this, IDC_ITALIC, 1)),
      m_wndCenter(new CIconCheckButton(this, IDC_ALIGN_CENTER, 4)),
      m_wndRight(new CIconCheckButton(this, IDC_ALIGN_RIGHT, 5)),
      m_wndLeft(new CIconCheckButton(this, IDC_ALIGN_LEFT, 3)),
      m_wndBold(new CIconCheckButton(this, IDC_BOLD, 0)), m_wndRichEdit(new CQtRichEdit(this)),
      m_wndSizeCombo(new CXFontSizeComboBox(this, IDC_SIZE)),
      m_wndFontCombo(new CXFontComboBox(this, IDC_FONT)),
      m_wndLineSpacing(NewSliderEdit(this, IDC_LINE_SPACING, 0, 100)),
      m_wndBaseline(NewSliderEdit(this, IDC_BASELINE, -100, 100)),
      m_wndCharSpacing(NewSliderEdit(this, IDC_CHAR_SPACING, 0, 100)), m_pTimer(new QTimer(this)) {
    SetControlId(m_wndRichEdit, IDC_TEXT);
    m_wndRichEdit->setMinimumSize(400, 110);
    // A click on the bar that no control takes (a style or alignment button, a label, empty
    // space) leaves the keyboard in the text, with its caret and selection, rather than let
    // the page around the bar take it.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_wndRichEdit);

    auto* top = new QHBoxLayout;
    top->addWidget(NewStatic(this, QStringLiteral("Font:")));
    top->addWidget(m_wndFontCombo);
    top->addWidget(NewStatic(this, QStringLiteral("Size:")));
    top->addWidget(m_wndSizeCombo);
    top->addSpacing(8);
    for (CIconCheckButton* button : {m_wndBold, m_wndItalic, m_wndLeft, m_wndCenter, m_wndRight}) {
        SetControlId(button, button->GetDlgCtrlID());
        button->setFocusPolicy(Qt::NoFocus); // the text keeps the keyboard focus
        top->addWidget(button);
    }
    top->addStretch(1);
    auto* text = new QVBoxLayout;
    text->addLayout(top);
    text->addWidget(m_wndRichEdit, 1);

    auto* spacing = new QGridLayout;
    spacing->addWidget(NewStatic(this, QStringLiteral("Line:")), 0, 0);
    spacing->addWidget(m_wndLineSpacing, 0, 1);
    spacing->addWidget(NewStatic(this, QStringLiteral("Baseline:")), 1, 0);
    spacing->addWidget(m_wndBaseline, 1, 1);
    spacing->addWidget(NewStatic(this, QStringLiteral("Character:")), 2, 0);
    spacing->addWidget(m_wndCharSpacing, 2, 1);
    spacing->setRowStretch(3, 1);

    auto* row = new QHBoxLayout(this);
    row->addLayout(text, 1);
    row->addLayout(spacing);
    row->addStretch(0);

    connect(m_wndRichEdit, &QTextEdit::textChanged, this, &CEditTextDlgBar::OnTextChange);
    connect(m_wndFontCombo, &QComboBox::activated, this, &CEditTextDlgBar::OnFontChange);
    connect(m_wndSizeCombo, &QComboBox::activated, this, &CEditTextDlgBar::OnSizeChange);
    // After the combo's own handling, which chooses a listed size itself.
    connect(m_wndSizeCombo->lineEdit(), &QLineEdit::returnPressed, this,
            &CEditTextDlgBar::OnSizeTyped);
    // Enter comes after the commit, which reports a changed value first.
    for (CQelSliderEdit* edit : {m_wndBaseline, m_wndCharSpacing})
        if (auto* line = edit->findChild<QLineEdit*>())
            connect(line, &QLineEdit::returnPressed, this,
                    [this, edit] { OnSpacingEntered(edit); });
    for (QComboBox* box :
         {static_cast<QComboBox*>(m_wndFontCombo), static_cast<QComboBox*>(m_wndSizeCombo)}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    connect(m_wndBold, &QAbstractButton::clicked, this, &CEditTextDlgBar::OnBold);
    connect(m_wndItalic, &QAbstractButton::clicked, this, &CEditTextDlgBar::OnItalic);
    connect(m_wndLeft, &QAbstractButton::clicked, this, [this] { OnAlign(TA_LEFT); });
    connect(m_wndCenter, &QAbstractButton::clicked, this, [this] { OnAlign(TA_CENTER); });
    connect(m_wndRight, &QAbstractButton::clicked, this, [this] { OnAlign(TA_RIGHT); });

    ResetToDefaults();
    connect(m_pTimer, &QTimer::timeout, this, &CEditTextDlgBar::OnTimer);
    m_pTimer->start(kTimerPeriod);
}

CIconCheckButton* CEditTextDlgBar::AlignmentButton(int32_t alignment) const {
    switch (alignment) {
    case TA_LEFT:
        return m_wndLeft;
    case TA_RIGHT:
        return m_wndRight;
    case TA_CENTER:
        return m_wndCenter;
    default:
        return nullptr;
    }
}

void CEditTextDlgBar::ShowSize(LONG twips) {
    m_nShownSize = twips;
    m_wndSizeCombo->SetSize(twips);
}

CEditTextDlgBar::~CEditTextDlgBar() = default;

void CEditTextDlgBar::ResetToDefaults() {
    const CEventsOff off(*this);
    const QSignalBlocker fontBlocker(m_wndFontCombo), sizeBlocker(m_wndSizeCombo);
    m_wndRichEdit->SetTextEx(u"");
    m_pShownItem = nullptr;
    m_wndFontCombo->Setup();
    m_wndFontCombo->SelectFont(QStringLiteral("Arial"));
    m_wndSizeCombo->FillSizes(QStringLiteral("Arial"));
    m_wndSizeCombo->setCurrentIndex(m_wndSizeCombo->FindSizeIndex(640));
    m_nShownSize = m_wndSizeCombo->GetSize();
    CHARFORMAT2 cf = FaceFormat(QStringLiteral("Arial"));
    cf.dwMask |= CFM_SIZE | CFM_CHARSET;
    cf.yHeight = 640;
    cf.bCharSet = DEFAULT_CHARSET;
    m_wndRichEdit->SetDefaultCharFormat(cf);
    m_wndBaseline->SetPos(0);
    m_wndCharSpacing->SetPos(0);
    m_wndLineSpacing->SetPos(0);
    if (CIconCheckButton* current = AlignmentButton(m_nAlignment))
        current->SetCheck(FALSE);
    m_nAlignment = TA_LEFT;
    m_wndLeft->SetCheck(TRUE);
    ApplyAlignmentToEdit();
    m_wndBold->SetCheck(FALSE);
    m_wndItalic->SetCheck(FALSE);
}

void CEditTextDlgBar::ApplyAlignmentToEdit() {
    const CEventsOff off(*this);
    m_wndRichEdit->SetAlignment(m_nAlignment);
}

void CEditTextDlgBar::UpdateFromObject(CObjItem* item) {
    const CEventsOff off(*this);
    if (!item) {
        ResetToDefaults();
        return;
    }
    const CTextContent* text = TextOf(*item);
    if (!text)
        return;
    // The box decides from what it holds now: when that is the object's text with its formats,
    // an edit elsewhere leaves it alone, and what is typed and selected stays.
    const bool reload = item != m_pShownItem || !HoldsRuns(text->m_Runs);
    if (reload)
        LoadText(item, text->m_Runs);
    if (reload || m_nAlignment != text->m_nAlignment) {
        if (CIconCheckButton* current = AlignmentButton(m_nAlignment))
            current->SetCheck(FALSE);
        m_nAlignment = text->m_nAlignment;
        if (CIconCheckButton* loaded = AlignmentButton(m_nAlignment))
            loaded->SetCheck(TRUE);
        ApplyAlignmentToEdit();
    }
    // Set even when unchanged: a value typed and not applied goes.
    m_wndLineSpacing->SetPos(text->m_nLineSpacing);
    // The controls show the new text's format now, not the last object's until the timer runs.
    ShowSelectionFormat();
}

void CEditTextDlgBar::LoadText(CObjItem* item, const CTextRunArray& runs) {
    const CEventsOff off(*this);
    const std::u16string before = m_wndRichEdit->GetTextEx();
    // Numbers, not a cursor, which would follow the text as it is replaced.
    const int anchor = m_wndRichEdit->textCursor().anchor();
    const int position = m_wndRichEdit->textCursor().position();
    ShowRuns(*m_wndRichEdit, runs);
    // The same text loaded again, after an undo or a refused edit: typing goes on where it
    // changed. Another text starts at its beginning.
    if (item == m_pShownItem)
        m_wndRichEdit->PlaceCaretAfterReload(before, anchor, position);
    m_pShownItem = item;
}

bool CEditTextDlgBar::HoldsRuns(const CTextRunArray& runs) const {
    CTextRunArray held;
    held.FromRichEdit(*m_wndRichEdit);
    // Most texts are stored as the box reads them back.
    if (held == runs)
        return true;
    // Else the runs as the box would show them: a box of the same defaults, loaded now and read
    // back. So neighbours of one format, runs without text and formats the box keeps in its own
    // way compare equal to what it holds.
    if (!m_pScratchBox)
        m_pScratchBox = std::make_unique<CQtRichEdit>();
    m_pScratchBox->TakeDefaultsOf(*m_wndRichEdit);
    ShowRuns(*m_pScratchBox, runs);
    CTextRunArray shown;
    shown.FromRichEdit(*m_pScratchBox);
    return held == shown;
}

void CEditTextDlgBar::ApplyToObject(CObjItem* item) {
    CTextContent* text = item ? TextOf(*item) : nullptr;
    if (!text)
        return;
    text->m_Runs.FromRichEdit(*m_wndRichEdit);
    m_pShownItem = item;
    text->m_nLineSpacing = m_wndLineSpacing->GetPos();
    text->m_nAlignment = m_nAlignment;
    text->RebuildOutline();
}

LRESULT CEditTextDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_EDIT_VALUE_CHANGED && !m_nEventsOff && !IsReloading())
        OnEditValueChanged(int(wParam), int(lParam));
    return 0;
}

void CEditTextDlgBar::ApplyCharFormat(const CHARFORMAT2& cf) {
    if (g_pCurrentObjItem)
        m_wndRichEdit->SetSelectionCharFormat(cf);
    else
        m_wndRichEdit->SetDefaultCharFormat(cf);
}

void CEditTextDlgBar::OnFontChange() {
    const int index = m_wndFontCombo->currentIndex();
    if (index >= 0)
        ApplyCharFormat(FaceFormat(m_wndFontCombo->itemText(index)));
}

void CEditTextDlgBar::OnSizeChange() {
    const int index = m_wndSizeCombo->currentIndex();
    if (index < 0)
        return;
    const LONG twips = CXFontSizeComboBox::ParseSize(m_wndSizeCombo->itemText(index));
    if (twips <= 0)
        return;
    m_nShownSize = twips;
    ApplyCharFormat(SizeFormat(twips));
}

void CEditTextDlgBar::OnSizeTyped() {
    const QString typed = m_wndSizeCombo->currentText();
    if (m_wndSizeCombo->findText(typed, Qt::MatchFixedString) >= 0)
        return; // a listed size, chosen by the combo
    const LONG twips = CXFontSizeComboBox::ParseSize(typed);
    if (twips < 20) {
        ShowSize(m_nShownSize);
        return;
    }
    // The size the selection has already changes nothing and makes no undo step.
    const bool same = twips == m_nShownSize;
    ShowSize(twips);
    if (!same)
        ApplyCharFormat(SizeFormat(twips));
}

void CEditTextDlgBar::ApplyTypedFace() {
    if (m_wndFontCombo->currentText() != m_wndFontCombo->GetShownFace() &&
        m_wndFontCombo->TakeTypedFace())
        OnFontChange();
}

void CEditTextDlgBar::ApplyTypedSize() {
    const QString typed = m_wndSizeCombo->currentText();
    if (typed == CXFontSizeComboBox::FormatSize(m_nShownSize))
        return;
    const int listed = m_wndSizeCombo->findText(typed, Qt::MatchFixedString);
    if (listed < 0) {
        OnSizeTyped();
        return;
    }
    m_wndSizeCombo->setCurrentIndex(listed);
    OnSizeChange();
}

void CEditTextDlgBar::ApplyPendingInput() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (m_wndFontCombo->isAncestorOf(focus) || focus == m_wndFontCombo)
        ApplyTypedFace();
    else if (m_wndSizeCombo->isAncestorOf(focus) || focus == m_wndSizeCombo)
        ApplyTypedSize();
}

void CEditTextDlgBar::DropPendingInput() {
    const QSignalBlocker fontBlocker(m_wndFontCombo), sizeBlocker(m_wndSizeCombo);
    m_wndFontCombo->SelectFont(m_wndFontCombo->GetShownFace());
    ShowSize(m_nShownSize);
}

bool CEditTextDlgBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A menu, the box's own list or its context menu take the keys for a while only; a
        // command chosen there settles the typing.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) {
            if (watched == m_wndFontCombo || watched == m_wndFontCombo->lineEdit())
                ApplyTypedFace();
            else
                ApplyTypedSize();
        }
    }
    return CAttachedObjDialogBar::eventFilter(watched, event);
}

void CEditTextDlgBar::OnBold() {
    m_wndBold->Toggle();
    ApplyCharFormat(EffectFormat(CFE_BOLD, m_wndBold->GetCheck()));
}

void CEditTextDlgBar::OnItalic() {
    m_wndItalic->Toggle();
    ApplyCharFormat(EffectFormat(CFE_ITALIC, m_wndItalic->GetCheck()));
}

void CEditTextDlgBar::OnAlign(int32_t alignment) {
    if (m_nAlignment == alignment)
        return;
    {
        const CEventsOff off(*this);
        m_wndRichEdit->SetAlignment(alignment);
    }
    for (CIconCheckButton* button : {m_wndLeft, m_wndCenter, m_wndRight})
        button->SetCheck(button == AlignmentButton(alignment));
    m_nAlignment = alignment;
    // Without a text object the alignment waits for the next one.
    if (g_pCurrentObjItem)
        ModifyAlignment(alignment);
}

void CEditTextDlgBar::OnEditValueChanged(int id, int value) {
    switch (id) {
    case IDC_BASELINE:
    case IDC_CHAR_SPACING:
        ApplySpacing(id, value);
        break;
    case IDC_LINE_SPACING:
        // Without a text object the value waits in the edit for the next one.
        if (g_pCurrentObjItem)
            ModifyLineSpacing(value);
        break;
    default:
        break;
    }
}

void CEditTextDlgBar::ApplySpacing(int id, int value) {
    CHARFORMAT2 cf;
    if (id == IDC_BASELINE) {
        cf.dwMask = CFM_OFFSET;
        cf.yOffset = -20 * value; // a positive baseline lowers the characters
    } else {
        cf.dwMask = CFM_SPACING;
        cf.sSpacing = SHORT(20 * value);
    }
    if (g_pCurrentObjItem) {
        // Compared with the selection, not with what the field held: a mixed selection shows
        // the value it last agreed on.
        CHARFORMAT2 selected;
        m_wndRichEdit->GetSelectionCharFormat(selected);
        const bool same =
            id == IDC_BASELINE ? selected.yOffset == cf.yOffset : selected.sSpacing == cf.sSpacing;
        if ((selected.dwMask & cf.dwMask) && same)
            return;
    }
    ApplyCharFormat(cf);
}

void CEditTextDlgBar::OnSpacingEntered(const CQelSliderEdit* edit) {
    // A value the field held already is not reported; it may still differ from the selection's.
    if (g_pCurrentObjItem && !m_nEventsOff && !IsReloading())
        ApplySpacing(edit->GetDlgCtrlID(), edit->GetPos());
}

void CEditTextDlgBar::OnTextChange() {
    if (m_nEventsOff)
        return;
    const bool empty = m_wndRichEdit->HoldsOnlyBreaks();
    if (g_pCurrentObjItem) {
        if (!empty) {
            CommitTextChange();
            return;
        }
        SendToAncestor<CEditPropertiesBar>(this, WM_TEXT_CLEARED, 0, 0);
        // The object went: the next text typed is made with what the bar shows, not with the
        // format the emptied box kept.
        if (!g_pCurrentObjItem)
            TypeAsShown();
        return;
    }
    if (empty)
        return;
    // A text too large to lay out is dropped before any object is made of it.
    CTextRunArray runs;
    runs.FromRichEdit(*m_wndRichEdit);
    if (!ReportLimit(CheckTextLayout(runs, m_wndLineSpacing->GetPos()))) {
        const CEventsOff off(*this);
        m_wndRichEdit->SetTextEx(u"");
        ApplyAlignmentToEdit();
        return;
    }
    SendToAncestor<CEditPropertiesBar>(this, WM_TEXT_TYPED, 0, 0);
}

void CEditTextDlgBar::TypeAsShown() {
    const CEventsOff off(*this);
    CHARFORMAT2 cf;
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_OFFSET | CFM_SPACING;
    if (m_wndBold->GetCheck())
        cf.dwEffects |= CFE_BOLD;
    if (m_wndItalic->GetCheck())
        cf.dwEffects |= CFE_ITALIC;
    cf.yOffset = -20 * m_wndBaseline->GetPos();
    cf.sSpacing = SHORT(20 * m_wndCharSpacing->GetPos());
    // A face or size the bar shows none of (a mixed selection) stays as the box has it.
    if (const QString& face = m_wndFontCombo->GetShownFace(); !face.isEmpty()) {
        cf.dwMask |= CFM_FACE;
        SetFaceName(cf, face.toStdString());
    }
    if (m_nShownSize > 0) {
        cf.dwMask |= CFM_SIZE;
        cf.yHeight = m_nShownSize;
    }
    m_wndRichEdit->SetDefaultCharFormat(cf);
    ApplyAlignmentToEdit();
}

void CEditTextDlgBar::CommitTextChange() {
    CObjItem* item = g_pCurrentObjItem;
    CTextRunArray runs;
    runs.FromRichEdit(*m_wndRichEdit);
    // What the box holds becomes the object's text.
    m_pShownItem = item;
    FinishTextEdit(item, EditTextRuns(GetCurrentDoc(), item, runs));
}

void CEditTextDlgBar::ModifyLineSpacing(int value) {
    CObjItem* item = g_pCurrentObjItem;
    FinishTextEdit(item, EditLineSpacing(GetCurrentDoc(), item, value));
}

void CEditTextDlgBar::ModifyAlignment(int32_t alignment) {
    CObjItem* item = g_pCurrentObjItem;
    FinishTextEdit(item, EditTextAlignment(GetCurrentDoc(), item, alignment));
}

void CEditTextDlgBar::FinishTextEdit(CObjItem* item, EEditResult result) {
    switch (result) {
    case EEditResult::kApplied:
    case EEditResult::kRenderFailed: // a text of spaces: it stays and shows nothing
        if (auto* bar = FindAncestor<CEditPropertiesBar>(this))
            bar->UpdateTextSizeLimits(item);
        break;
    case EEditResult::kNoTarget:
        // Refused: the box, which no longer holds the object's text, loads it again.
        if (item && item == g_pCurrentObjItem)
            UpdateFromObject(item);
        break;
    case EEditResult::kUnchanged:
        break;
    }
}

void CEditTextDlgBar::OnTimer() {
    if (!g_pCurrentObjItem || QApplication::focusWidget() != m_wndRichEdit)
        return;
    ShowSelectionFormat();
}

void CEditTextDlgBar::ShowSelectionFormat() {
    CHARFORMAT2 cf;
    m_wndRichEdit->GetSelectionCharFormat(cf);
    const QSignalBlocker fontBlocker(m_wndFontCombo), sizeBlocker(m_wndSizeCombo);
    const QSignalBlocker boldBlocker(m_wndBold), italicBlocker(m_wndItalic);
    if (cf.dwMask & CFM_FACE) {
        const QString face = QString::fromStdString(GetFaceName(cf));
        if (m_wndFontCombo->currentText() != face)
            m_wndFontCombo->SelectFont(face);
    } else {
        // None kept either: a name typed next that is no font must not bring one back.
        m_wndFontCombo->SelectFont(QString());
    }
    // Mixed sizes show none, as mixed faces do, so that any size typed applies to them all.
    const LONG size = (cf.dwMask & CFM_SIZE) ? cf.yHeight : -1;
    if (m_nShownSize != size || m_wndSizeCombo->GetSize() != size)
        ShowSize(size);
    // Set even when unchanged, so that a value typed and not applied goes; a mixed one keeps
    // the value last shown.
    m_wndBaseline->SetPos((cf.dwMask & CFM_OFFSET) ? int(cf.yOffset / -20)
                                                   : m_wndBaseline->GetPos());
    m_wndCharSpacing->SetPos((cf.dwMask & CFM_SPACING) ? cf.sSpacing / 20
                                                       : m_wndCharSpacing->GetPos());
    if (cf.dwMask & CFM_BOLD)
        m_wndBold->SetCheck((cf.dwEffects & CFE_BOLD) ? TRUE : FALSE);
    if (cf.dwMask & CFM_ITALIC)
        m_wndItalic->SetCheck((cf.dwEffects & CFE_ITALIC) ? TRUE : FALSE);
}
