/*
 * Offers two scopes as radio buttons and keeps the answer as a number. Each showing resets it to
 * the selected frames, and accepting records the checked button. Cancel leaves that 0 in place, so
 * only the dialog's result tells it from a real choice.
 */
#include "animation/ui/ReverseOrderDlg.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

// The shared parent makes the two buttons exclude each other.
CReverseOrderDlg::CReverseOrderDlg(QWidget* parent)
    : QDialog(parent), m_pSelected(new QRadioButton(
                           QStringLiteral("Reverse the order of all selected frames"), this)),
      m_pAll(new QRadioButton(QStringLiteral("Reverse the order of all frames"), this)) {
    setWindowTitle(QStringLiteral("Morlenta Vantora"));
    m_pSelected->setObjectName(QStringLiteral("1246"));
    m_pAll->setObjectName(QStringLiteral("1247"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pSelected);
    layout->addWidget(m_pAll);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CReverseOrderDlg::showEvent(QShowEvent* event) {
    m_nChoice = 0;
    m_pSelected->setChecked(true);
    m_pSelected->setFocus();
    QDialog::showEvent(event);
}

// Stores the choice before the base class closes the dialog.
void CReverseOrderDlg::accept() {
    m_nChoice = m_pAll->isChecked() ? 1 : 0;
    QDialog::accept();
}
