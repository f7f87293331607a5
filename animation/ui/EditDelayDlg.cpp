/*
 * Asks for a delay, an interlace flag and a scope, and applies them to the document's frames.
 * EditFramesDelay reads the present state into the dialog's public members, showEvent copies them
 * to the controls, and accept copies them back once the delay text is valid. Only an accepted
 * dialog reaches SetFramesDelay, so Cancel changes nothing.
 */
#include "animation/ui/EditDelayDlg.h"

#include "animation/frames/FrameDelay.h"
#include "model/document/VantoraDoc.h"
#include "platform/Hooks.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int kMaxDelay = 32767;

// The whole number the text holds, or nothing.
std::optional<int> ParseDelay(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Empty text fails toInt and is refused too, so a dialog opened on differing delays needs a
    // number before OK works.
    if (!ok || value < 0 || value > kMaxDelay)
        return std::nullopt;
    return value;
}

// An edit with spin arrows whose text is free (it may be empty, or anything the user types);
// the arrows step the number it holds within 0..32767. The dialog checks the text on OK.
class CDelayEdit : public QAbstractSpinBox {
public:
    explicit CDelayEdit(QWidget* parent) : QAbstractSpinBox(parent) {
        setObjectName(QStringLiteral("1148"));
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        setAccelerated(true);
    }
    void stepBy(int steps) override {
        bool ok = false;
        const int current = text().trimmed().toInt(&ok);
        // Text that is no number counts as 0. From 32760 a step of 10 stops at 32767; from "abc" a
        // step of 1 gives 1.
        const int next = std::clamp((ok ? current : 0) + steps, 0, kMaxDelay);
        lineEdit()->setText(QString::number(next));
        selectAll();
    }
    // Accepts everything so that typing is never blocked or corrected; ParseDelay judges the text
    // on OK.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void SetText(const QString& text) { lineEdit()->setText(text); }

protected:
    // Both arrows stay live at the ends of the range, where stepBy clamps.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace

CEditDelayDlg::CEditDelayDlg(QWidget* parent)
    : QDialog(parent), m_pDelay(new CDelayEdit(this)),
      m_pInterlace(new QCheckBox(QStringLiteral("Interlace"), this)),
      m_pSelected(new QRadioButton(QStringLiteral("All Selected Frames"), this)),
      m_pAll(new QRadioButton(QStringLiteral("All Frames"), this)) {
    setWindowTitle(QStringLiteral("Delay"));
    m_pInterlace->setObjectName(QStringLiteral("1139"));
    m_pSelected->setObjectName(QStringLiteral("1246"));
    m_pAll->setObjectName(QStringLiteral("1247"));
    m_pDelay->setMinimumWidth(90);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEditDelayDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(m_pDelay, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("(0 -- 32767) 1/100 seconds"), this), 0, 1);
    grid->addWidget(m_pInterlace, 1, 0, 1, 2);
    grid->addWidget(m_pSelected, 2, 0, 1, 2);
    grid->addWidget(m_pAll, 3, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CEditDelayDlg::showEvent(QShowEvent* event) {
    // Replaces any scope set by the caller: the selected frames when there are some, else all
    // frames.
    m_nScope = m_bHasSelection ? 0 : 1;
    m_pSelected->setEnabled(m_bHasSelection != FALSE);
    (m_nScope == 0 ? m_pSelected : m_pAll)->setChecked(true);
    m_pInterlace->setChecked(m_bInterlace != FALSE);
    // The member is declared as the base class, but the constructor always makes a CDelayEdit.
    auto* edit = static_cast<CDelayEdit*>(m_pDelay);
    edit->SetText(m_nDelay < 0 ? QString() : QString::number(m_nDelay));
    m_pDelay->setFocus();
    m_pDelay->selectAll();
    QDialog::showEvent(event);
}

void CEditDelayDlg::accept() {
    const std::optional<int> delay = ParseDelay(m_pDelay->text());
    if (!delay) {
        AfxMessageBox("Please enter an integer between 0 and 32767.", MB_OK | MB_ICONEXCLAMATION);
        m_pDelay->setFocus();
        m_pDelay->selectAll();
        return;
    }
    // Reached only with a valid delay, so a refused OK leaves all the result members as they were.
    m_nDelay = *delay;
    m_bInterlace = m_pInterlace->isChecked();
    m_nScope = m_pAll->isChecked() ? 1 : 0;
    QDialog::accept();
}

void EditFramesDelay(QWidget* parent) {
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc || doc->GetFrameCount() == 0)
        return;
    IFramesListView* view = doc->GetFramesListView();
    // Taken before the dialog opens: it supplies the starting values and tells whether "All
    // Selected Frames" can be chosen.
    const SFramesDelay state = GetFramesDelay(*doc, view);
    CEditDelayDlg dialog(parent);
    dialog.m_nDelay = state.delay;
    dialog.m_bInterlace = state.interlace;
    dialog.m_bHasSelection = state.hasSelection;
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetFramesDelay(*doc, view, dialog.m_nScope == 1, dialog.m_nDelay, dialog.m_bInterlace);
}
