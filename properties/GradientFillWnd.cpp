/*
 * Runs the page where a gradient is chosen and adjusted, and reports what the user does to the
 * CAttachedObjDialogBar above it. m_Gradient holds the stops, while reverse, angle and type live
 * in their controls, from which GetGradient reads them back. The buttons, combo and check box act
 * through Qt signals; the preset grid, wheel and angle edit send messages that arrive in
 * deliver(). Code that replaces m_Gradient must call BuildPreview() and then update the preview
 * rectangle, because paintEvent draws the cached picture.
 */
#include "properties/GradientFillWnd.h"

#include "model/app/VantoraApp.h"
#include "model/paint/RenderPaint.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/GradientEditorDlg.h"
#include "properties/GradientPresetWnd.h"
#include "properties/GradientPreview.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelDigitalEdit.h"
#include "widgets/FrameDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// The last of the 48 presets fills a new page, whereas ResetGradient goes to preset 0.
constexpr int kStartPreset = 47;

} // namespace

// Adding 0.5 before floor rounds to the nearest degree for negative angles too: 359.6 gives 360
// and wraps to 0, and -90.0 gives -90, which the last line turns into 270.
int WheelDegrees(double angle) {
    const int degrees = static_cast<int>(std::floor(angle + 0.5)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

CGradientFillWnd::CGradientFillWnd(QWidget* parent, int id)
    : CRegularBarWnd(parent, id), m_Gradient(AfxGetApp()->m_GradientPresets[kStartPreset]) {
    m_pApply = MakeButton(QStringLiteral("Apply Gradient Fill"), RectLTRB(25, 85, 135, 110), 11104);
    // Sends the current stops without any change to them, under the same code as an edit in
    // OnEdit. The value is the address of m_Gradient, so it is good only while the page lives and
    // shows later changes.
    connect(m_pApply, &QPushButton::clicked, this,
            [this] { NotifyOwnerBar(kStops, reinterpret_cast<LPARAM>(&m_Gradient)); });
    m_pEdit = MakeButton(QStringLiteral("Edit..."), RectLTRB(155, 85, 220, 110), 11102);
    connect(m_pEdit, &QPushButton::clicked, this, &CGradientFillWnd::OnEdit);

    m_pType = new QComboBox(this);
    m_pType->setGeometry(RectLTRB(265, 20, 380, 45));
    m_pType->setFont(m_Font);
    m_pType->addItems({QStringLiteral("Linear"), QStringLiteral("Radial"), QStringLiteral("Angle"),
                       QStringLiteral("Reflected"), QStringLiteral("Diamond")});
    m_pType->setCurrentIndex(0);
    // activated fires for a choice by the user, not for setCurrentIndex, so SetGradient can move
    // the combo without a report to the bar.
    connect(m_pType, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            NotifyOwnerBar(kType, index);
    });

    m_pAngle = new CQelAngleWnd(this, 11100);
    m_pAngle->setGeometry(RectLTRB(320, 50, 360, 90));
    m_pAngle->m_crBackground = FaceColor();

    m_pAngleEdit = new CQelDigitalEdit(this, 1157);
    m_pAngleEdit->setGeometry(RectLTRB(265, 95, 322, 117));
    m_pAngleEdit->setFont(m_Font);
    // The same 0 to 359 that WheelDegrees yields, so each wheel angle fits the edit.
    m_pAngleEdit->SetRange(0, 359);
    m_pAngleEdit->SetPos(0);

    m_pReverse = new QCheckBox(QStringLiteral("Reverse"), this);
    m_pReverse->setGeometry(RectLTRB(330, 95, 405, 117));
    m_pReverse->setFont(m_Font);
    // clicked, unlike toggled, stays quiet on setChecked, which keeps SetGradient silent.
    connect(m_pReverse, &QCheckBox::clicked, this,
            [this](bool checked) { NotifyOwnerBar(kReverse, checked ? 1 : 0); });

    m_pPresets = new CGradientPresetWnd(this, 1078);
    m_pPresets->setGeometry(RectLTRB(420, 20, 620, 130));

    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildPreview();
}

void CGradientFillWnd::SetGradient(const CQelGradientColorsDefine& gradient, int reverse, int angle,
                                   int type) {
    m_Gradient.CopyFrom(gradient);
    BuildPreview();
    update(kPreviewRect);
    m_pReverse->setChecked(reverse != 0);
    m_pAngleEdit->SetPos(angle);
    m_pAngle->SetAngle(angle);
    // With -1 the combo shows no type, and GetGradient then writes 0 in its place.
    m_pType->setCurrentIndex(type >= 0 && type < m_pType->count() ? type : -1);
}

void CGradientFillWnd::ResetGradient() {
    SetGradient(AfxGetApp()->m_GradientPresets[0], 0, 0, 0);
}

BOOL CGradientFillWnd::GetGradient(RenderPaint& paint) const {
    paint.m_Gradient.CopyFrom(m_Gradient);
    paint.m_nReverse = m_pReverse->isChecked() ? 1 : 0;
    // The angle comes from the edit, which holds whole degrees, and not from the wheel, whose
    // angle may have a fraction.
    paint.m_nAngle = m_pAngleEdit->GetPos();
    paint.m_nGradientMode = std::max(0, m_pType->currentIndex());
    paint.m_nKind = RenderPaint::kGradient;
    return TRUE;
}

void CGradientFillWnd::NotifyOwnerBar(int code, LPARAM value) {
    SendToAncestor<CAttachedObjDialogBar>(this, WM_GRADIENT_CHANGED, static_cast<WPARAM>(code),
                                          value);
}

void CGradientFillWnd::BuildPreview() {
    m_Preview = GradientSwatch(m_Gradient, kPreviewRect.size());
}

void CGradientFillWnd::OnEdit() {
    CGradientEditorDlg dialog(this);
    dialog.SetGradient(m_Gradient);
    // The dialog was given the gradient through SetGradient, and its result is copied back on
    // acceptance alone; a cancelled dialog leaves page and bar as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_Gradient.CopyFrom(dialog.GetGradient());
    BuildPreview();
    update(kPreviewRect);
    NotifyOwnerBar(kStops, reinterpret_cast<LPARAM>(&m_Gradient));
}

LRESULT CGradientFillWnd::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GRADIENT_PRESET_PICKED:
        // The index comes from a message, so it is checked before it is used on the preset table.
        if (lParam >= 0 && lParam < kGradientPresetCount) {
            m_Gradient.CopyFrom(AfxGetApp()->m_GradientPresets[lParam]);
            BuildPreview();
            update(kPreviewRect);
            NotifyOwnerBar(kPreset, lParam);
        }
        break;
    case WM_ANGLE_CHANGED: {
        // While the wheel is dragged only the edit follows; the release reports the angle.
        const int angle = WheelDegrees(m_pAngle->GetAngle());
        m_pAngleEdit->SetPos(angle);
        if (lParam != 0)
            NotifyOwnerBar(kAngle, angle);
        break;
    }
    case WM_EDIT_VALUE_CHANGED:
        // 1157 is the id the constructor gives the angle edit. The wheel is turned to the typed
        // value first, so both controls agree when the bar hears of it.
        if (wParam == 1157) {
            m_pAngle->SetAngle(static_cast<double>(lParam));
            NotifyOwnerBar(kAngle, lParam);
        }
        break;
    default:
        break;
    }
    return 0;
}

void CGradientFillWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    // The frame lies 2 pixels outside the preview on each side, so an update of kPreviewRect alone
    // repaints the picture without touching the frame.
    DrawSunkenFrame(painter, kPreviewRect.adjusted(-2, -2, 2, 2), FaceColor());
    painter.drawImage(kPreviewRect.topLeft(), m_Preview);
    painter.setFont(m_Font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(RectLTRB(420, 2, 620, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Preset Gradient Style"));
    painter.drawText(RectLTRB(278, 50, 318, 90), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Angle:"));
}
