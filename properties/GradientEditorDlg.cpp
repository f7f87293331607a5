/*
 * Lays out the gradient editor at fixed positions and links its fields to the CGradientEditorWnd,
 * which holds the gradient and the selection. Slider values arrive through deliver, while the
 * colour button and the Delete buttons use signals; both end in a call on the editor. The editor
 * in turn writes to the public field pointers here, enabling and filling them for what is
 * selected.
 */
#include "properties/GradientEditorDlg.h"

#include "properties/GradientEditorWnd.h"
#include "properties/RegularBarWnd.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* Label(const QString& text, QWidget* parent, const QRect& rect,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(align);
    return label;
}

} // namespace

CGradientEditorDlg::CGradientEditorDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Gradient Editor"));
    // The positions below are absolute, so the size is fixed to match them.
    setFixedSize(520, 292);

    m_pEditor = new CGradientEditorWnd(this, 1496);
    m_pEditor->setGeometry(20, 20, 480, 100);

    auto* group = new QGroupBox(QStringLiteral("Stops"), this);
    group->setGeometry(20, 130, 480, 108);
    // The rows are in dialog coordinates, not the group's: 158 is 28 below the group's top at 130.
    // The fields are children of the dialog made after the group, so they lie over it.
    const int row1 = 158, row2 = 196, h = 24;
    Label(QStringLiteral("Opacity:"), this, QRect(36, row1, 64, h),
          Qt::AlignRight | Qt::AlignVCenter);
    m_pOpacity = new CQelSliderEdit(this, 1497);
    m_pOpacity->setGeometry(106, row1, 72, h);
    Label(QStringLiteral("%"), this, QRect(182, row1, 16, h));
    Label(QStringLiteral("Color:"), this, QRect(36, row2, 64, h),
          Qt::AlignRight | Qt::AlignVCenter);
    m_pColor = new CXColorButton(this, 1498);
    m_pColor->setGeometry(106, row2, 72, h);
    m_pColor->EnableOtherButton(QStringLiteral("More..."));

    Label(QStringLiteral("Location:"), this, QRect(230, row1, 70, h),
          Qt::AlignRight | Qt::AlignVCenter);
    m_pTranspLocation = new CQelSliderEdit(this, 1499);
    m_pTranspLocation->setGeometry(306, row1, 72, h);
    Label(QStringLiteral("%"), this, QRect(382, row1, 16, h));
    Label(QStringLiteral("Location:"), this, QRect(230, row2, 70, h),
          Qt::AlignRight | Qt::AlignVCenter);
    m_pColorLocation = new CQelSliderEdit(this, 1500);
    m_pColorLocation->setGeometry(306, row2, 72, h);
    Label(QStringLiteral("%"), this, QRect(382, row2, 16, h));

    m_pDeleteTransp = new QPushButton(QStringLiteral("Delete"), this);
    m_pDeleteTransp->setGeometry(410, row1, 76, h);
    m_pDeleteColor = new QPushButton(QStringLiteral("Delete"), this);
    m_pDeleteColor->setGeometry(410, row2, 76, h);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setGeometry(20, 250, 480, 30);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_pOpacity->SetRange(0, 100);
    // AddTranspStop reads this field for the opacity of a new stop, so a stop added before one has
    // been selected is fully opaque.
    m_pOpacity->SetPos(100);
    m_pTranspLocation->SetRange(0, 100);
    m_pColorLocation->SetRange(0, 100);
    // Nothing is selected at first; the editor's Show methods enable the fields that apply.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pOpacity, m_pTranspLocation, m_pColorLocation, m_pColor,
                                         m_pDeleteTransp, m_pDeleteColor})
        w->setEnabled(false);

    connect(m_pColor, &CXColorButton::colorPicked, this,
            [this](COLORREF color) { m_pEditor->SetStopColor(color); });
    connect(m_pDeleteColor, &QPushButton::clicked, this, [this] { m_pEditor->DeleteColorStop(); });
    connect(m_pDeleteTransp, &QPushButton::clicked, this,
            [this] { m_pEditor->DeleteTranspStop(); });
}

void CGradientEditorDlg::SetGradient(const CQelGradientColorsDefine& gradient) {
    m_pEditor->m_Gradient.CopyFrom(gradient);
    // Indexes into the former gradient may not exist in the new one, so the selection is dropped
    // before the fields are refreshed.
    m_pEditor->m_nSelColor = m_pEditor->m_nSelTransp = m_pEditor->m_nSelMidpoint = -1;
    m_pEditor->BuildPreview();
    m_pEditor->ShowSelection();
    m_pEditor->update();
}

const CQelGradientColorsDefine& CGradientEditorDlg::GetGradient() const {
    // A reference into the editor: it follows later edits and ends with the dialog.
    return m_pEditor->m_Gradient;
}

LRESULT CGradientEditorDlg::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_EDIT_VALUE_CHANGED)
        return 0;
    // The value is taken from the message itself and not read back from the slider.
    const int value = static_cast<int>(lParam);
    switch (wParam) {
    case 1497:
        m_pEditor->SetOpacity(value);
        break;
    case 1499:
        m_pEditor->SetTranspLocation(value);
        break;
    case 1500:
        m_pEditor->SetColorLocation(value);
        break;
    default:
        break;
    }
    return 0;
}
