/*
 * Shows a drawable's shadow settings in one set of controls that drop shadow and outer glow share,
 * and turns changes in them into property commands. LoadFromDrawable brings the controls in line
 * with the drawable; deliver sorts edit and wheel messages to OnValue and OnWheel, while the radio
 * buttons and the colour button come in through Qt signals. The checked radio button decides which
 * style's field a shared control writes, so it must match the drawable before edits are taken.
 * CObjShadowDlgBarEx adds a lock that stops those edits, and can write the shown values straight
 * into a drawable without a command.
 */
#include "properties/ObjShadowDlgBar.h"

#include "properties/CurrentObjItem.h"

#include "model/commands/PropertyEdit.h"
#include "model/commands/ShadowCmds.h"
#include "model/document/VantoraDoc.h"
#include "model/object/DibObject.h"
#include "properties/GradientFillWnd.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelDigitalEdit.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An edit reports its id in wParam, and OnValue picks the property by it; kWheelId is checked in
// deliver instead.
enum : int {
    kBarId = 1035,
    kSizeId = 1038,
    kSpreadId = 1042,
    kTransparencyId = 1018,
    kDistanceId = 1046,
    kAngleId = 1048,
    kWheelId = 1054,
    kColorId = 1055,
};

QLabel* RightLabel(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

CDibObject* DrawableOf(CObjItem* item) {
    return item ? item->GetObject() : nullptr;
}

} // namespace

CObjShadowDlgBar::CObjShadowDlgBar(QWidget* parent) : CAttachedObjDialogBar(parent, kBarId) {
    auto* group = new QGroupBox(QStringLiteral("Shadow Style"), this);
    auto* groupLayout = new QVBoxLayout(group);
    const char* names[3] = {"None", "Drop Shadow", "Outer Glow"};
    const int ids[3] = {1034, 1035, 1036};
    for (int style = 0; style < 3; ++style) {
        m_pStyle[style] = new QRadioButton(QString::fromLatin1(names[style]), group);
        m_pStyle[style]->setProperty("ctrlId", ids[style]);
        groupLayout->addWidget(m_pStyle[style]);
        connect(m_pStyle[style], &QRadioButton::clicked, this, [this, style] { OnStyle(style); });
    }
    groupLayout->addStretch(1);

    m_pSizeLabel = RightLabel("Shadow Size:", this);
    m_pSize = new CQelSliderEdit(this, kSizeId);
    m_pSize->SetRange(0, 25);
    m_pSizeNote = new QLabel(QStringLiteral("(0--25 Pixels)"), this);
    m_pSpreadLabel = RightLabel("Spread:", this);
    m_pSpread = new CQelSliderEdit(this, kSpreadId);
    m_pSpread->SetRange(0, 100);
    m_pSpreadNote = new QLabel(QStringLiteral("%"), this);
    m_pTransparencyLabel = RightLabel("Transparency:", this);
    m_pTransparency = new CQelSliderEdit(this, kTransparencyId);
    m_pTransparency->SetRange(0, 255);
    m_pTransparencyNote = new QLabel(QStringLiteral("(0--255)"), this);
    m_pDistanceLabel = RightLabel("       Distance:", this);
    m_pDistance = new CQelDigitalEdit(this, kDistanceId);
    m_pDistance->SetRange(-2000, 2000);
    m_pDistanceNote = new QLabel(QStringLiteral("(-2000--2000 Pixels)"), this);
    m_pAngleLabel = RightLabel("Angle:", this);
    m_pAngle = new CQelDigitalEdit(this, kAngleId);
    m_pAngle->SetRange(0, 359);
    m_pWheel = new CQelAngleWnd(this, kWheelId);
    m_pWheel->setFixedSize(40, 40);
    m_pColorLabel = RightLabel("Color:", this);
    m_pColor = new CXColorButton(this, kColorId);
    m_pColor->EnableOtherButton(QStringLiteral("More..."));
    connect(m_pColor, &CXColorButton::colorPicked, this, &CObjShadowDlgBar::OnColor);
    for (QWidget* edit : std::initializer_list<QWidget*>{m_pSize, m_pSpread, m_pTransparency,
                                                         m_pDistance, m_pAngle, m_pColor})
        edit->setFixedWidth(76);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    QWidget* rows[4][3] = {{m_pSizeLabel, m_pSize, m_pSizeNote},
                           {m_pSpreadLabel, m_pSpread, m_pSpreadNote},
                           {m_pTransparencyLabel, m_pTransparency, m_pTransparencyNote},
                           {m_pDistanceLabel, m_pDistance, m_pDistanceNote}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid->addWidget(rows[r][c], r, c);
    grid->addWidget(m_pAngleLabel, 0, 4);
    grid->addWidget(m_pAngle, 0, 5);
    grid->addWidget(m_pWheel, 1, 5, 2, 1, Qt::AlignHCenter);
    grid->addWidget(m_pColorLabel, 3, 4);
    grid->addWidget(m_pColor, 3, 5);
    grid->setColumnMinimumWidth(3, 16);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(group);
    row->addLayout(grid);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addLayout(row);
    layout->addStretch(1);
    ShowDefaults(true);
}

// Sets values only; labels, range and visibility are left to ShowDropOptions. So drop has to agree
// with the controls on show: the glow's 50 is meant for the range 1 to 100.
void CObjShadowDlgBar::ShowDefaults(bool drop) {
    CheckStyle(0);
    m_pSize->SetPos(5);
    m_pSpread->SetPos(0);
    m_pTransparency->SetPos(64);
    if (drop) {
        m_pDistance->SetPos(5);
        m_pAngle->SetPos(45);
        m_pWheel->SetAngle(45);
        m_pColor->SetColor(0);
    } else {
        m_pDistance->SetPos(50);
        m_pColor->SetColor(0xA7F0F0);
    }
}

int CObjShadowDlgBar::GetCheckedStyle() const {
    for (int style = 0; style < 3; ++style)
        if (m_pStyle[style]->isChecked())
            return style;
    return 0;
}

void CObjShadowDlgBar::CheckStyle(int style) {
    for (int s = 0; s < 3; ++s)
        m_pStyle[s]->setChecked(s == style);
}

void CObjShadowDlgBar::EnableOptions(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pSizeLabel, m_pSize, m_pSizeNote, m_pSpreadLabel, m_pSpread, m_pSpreadNote,
             m_pTransparencyLabel, m_pTransparency, m_pTransparencyNote, m_pDistanceLabel,
             m_pDistance, m_pDistanceNote, m_pAngleLabel, m_pAngle, m_pWheel, m_pColorLabel,
             m_pColor})
        w->setEnabled(enable);
}

void CObjShadowDlgBar::ShowDropOptions(bool drop) {
    m_pSizeLabel->setText(QString::fromLatin1(drop ? "Shadow Size:" : "  Glow Size:"));
    m_pDistanceLabel->setText(QString::fromLatin1(drop ? "       Distance:" : "Adjust Range:"));
    m_pDistanceNote->setText(QString::fromLatin1(drop ? "(-2000--2000 Pixels)" : "%"));
    // The distance edit doubles as the glow's range in percent, so its limits change with its
    // label: -2000 to 2000 for a drop shadow, 1 to 100 for a glow.
    if (drop)
        m_pDistance->SetRange(-2000, 2000);
    else
        m_pDistance->SetRange(1, 100);
    // CObjShadowDlgBarEx::Reset reads the angle edit's hidden state to learn which of the two
    // layouts is in place.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pAngleLabel, m_pAngle, m_pWheel})
        w->setVisible(drop);
}

void CObjShadowDlgBar::LoadFromDrawable(const CDibObject& object) {
    const int style = object.m_nShadowStyle;
    // A style outside 0 to 2 shows as None, and the settings are disabled below.
    CheckStyle(style >= 0 && style <= 2 ? style : 0);
    if (style != CDibObject::kDropShadow && style != CDibObject::kOuterGlow) {
        EnableOptions(false);
        return;
    }
    EnableOptions(true);
    const bool drop = style == CDibObject::kDropShadow;
    // Runs before the values are set, so that the distance edit already has the range of its style
    // when the distance goes in.
    ShowDropOptions(drop);
    m_pSize->SetPos(drop ? object.m_nDropSize : object.m_nGlowSize);
    m_pSpread->SetPos(drop ? object.m_nDropSpread : object.m_nGlowSpread);
    // One transparency field serves both styles, unlike size, spread and colour.
    m_pTransparency->SetPos(object.m_byShadowTransparency);
    m_pDistance->SetPos(drop ? object.m_nDistance : object.m_nGlowRange);
    if (drop) {
        m_pAngle->SetPos(object.m_nAngle);
        m_pWheel->SetAngle(object.m_nAngle);
    }
    m_pColor->SetColor(drop ? object.m_crDropColor : object.m_crGlowColor);
}

// Without a drawable the controls stay as they are; CObjShadowDlgBarEx handles that case itself.
void CObjShadowDlgBar::UpdateFromObject(CObjItem* item) {
    if (const CDibObject* object = DrawableOf(item))
        LoadFromDrawable(*object);
}

LRESULT CObjShadowDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive while the bar is locked or being reloaded are dropped, so that loading
    // values is not taken for editing them.
    if (IsLocked() || IsReloading())
        return 0;
    if (msg == WM_EDIT_VALUE_CHANGED)
        OnValue(static_cast<int>(wParam), static_cast<int>(lParam));
    else if (msg == WM_ANGLE_CHANGED && wParam == kWheelId)
        OnWheel(lParam != 0);
    return 0;
}

void CObjShadowDlgBar::OnStyle(int style) {
    if (IsLocked() || IsReloading())
        return;
    CObjItem* item = GetEditedItem();
    // By now the click has moved the check mark; reading the style back afterwards undoes that if
    // the edit did not take effect.
    if (DrawableOf(item))
        EditProperty<CModifyShadowStyleCmd>(GetCurrentDoc(), item, style);
    // Shows the style the drawable has now.
    if (const CDibObject* object = DrawableOf(item))
        CheckStyle(object->m_nShadowStyle);
}

void CObjShadowDlgBar::OnValue(int id, int value) {
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = GetEditedItem();
    if (!DrawableOf(item))
        return;
    // The radio button, not the drawable, picks the field of a shared edit. A distance edit
    // reporting 300 gives a drop distance of 300, but a glow range of 100 after clamping.
    const bool drop = m_pStyle[1]->isChecked();
    switch (id) {
    case kSizeId:
        if (drop)
            EditProperty<CModifyDropShadowSizeCmd>(doc, item, std::clamp(value, 0, 25));
        else
            EditProperty<CModifyOuterGlowSizeCmd>(doc, item, std::clamp(value, 0, 25));
        break;
    case kSpreadId:
        if (drop)
            EditProperty<CModifyDropShadowSpreadCmd>(doc, item, std::clamp(value, 0, 100));
        else
            EditProperty<CModifyOuterGlowSpreadCmd>(doc, item, std::clamp(value, 0, 100));
        break;
    case kTransparencyId:
        EditProperty<CModifyShadowTransparencyCmd>(doc, item, BYTE(std::clamp(value, 0, 255)));
        break;
    case kDistanceId:
        if (drop)
            EditProperty<CModifyShadowDistanceCmd>(doc, item, std::clamp(value, -2000, 2000));
        else
            EditProperty<CModifyOuterGlowRangeCmd>(doc, item, std::clamp(value, 1, 100));
        break;
    case kAngleId:
        // The angle belongs to the drop shadow alone. Wheel and edit are both set to the clamped
        // angle, so they agree with the command: 400 becomes 359 in all three.
        if (drop) {
            const int angle = std::clamp(value, 0, 359);
            m_pWheel->SetAngle(angle);
            m_pAngle->SetPos(angle);
            EditProperty<CModifyShadowAngleCmd>(doc, item, angle);
        }
        break;
    default:
        break;
    }
}

void CObjShadowDlgBar::OnWheel(bool final) {
    const int angle = WheelDegrees(m_pWheel->GetAngle());
    // The angle edit follows the wheel during a turn, while the drawable is changed through
    // OnValue at the final message only.
    m_pAngle->SetPos(angle);
    if (final && m_pStyle[1]->isChecked())
        OnValue(kAngleId, angle);
}

void CObjShadowDlgBar::OnColor(COLORREF color) {
    CObjItem* item = GetEditedItem();
    // This slot is reached by a signal and not through deliver, so it has to check the lock and
    // the reload itself.
    if (IsLocked() || IsReloading() || !DrawableOf(item))
        return;
    if (m_pStyle[1]->isChecked())
        EditProperty<CModifyDropShadowColorCmd>(GetCurrentDoc(), item, color);
    else if (m_pStyle[2]->isChecked())
        EditProperty<CModifyOuterGlowColorCmd>(GetCurrentDoc(), item, color);
}

CObjShadowDlgBarEx::CObjShadowDlgBarEx(QWidget* parent) : CObjShadowDlgBar(parent) {}

// isHidden is true only for a widget hidden explicitly, so the answer holds even while the whole
// tab is out of sight, when isVisible would be false.
void CObjShadowDlgBarEx::Reset() {
    // The drop defaults when the drop options were shown last (the angle edit is not hidden).
    ShowDefaults(!GetAngleEdit()->isHidden());
}

void CObjShadowDlgBarEx::UpdateFromObject(CObjItem* item) {
    // A null item stands for the edited one; the defaults appear only when that has no drawable
    // either.
    CObjItem* target = item ? item : GetEditedItem();
    if (!DrawableOf(target)) {
        Reset();
        EnableChildWindows(this, FALSE);
        return;
    }
    // Comes first because it clears the lock and enables all children; the load after it settles
    // which settings stay enabled.
    Reenable(target);
    CObjShadowDlgBar::UpdateFromObject(target);
}

void CObjShadowDlgBarEx::Reenable(CObjItem* item) {
    m_nLocked = 0;
    EnableChildWindows(this, TRUE);
    const CDibObject* object = DrawableOf(item);
    // The style buttons are not among the options, so a style can still be picked for an object
    // without a shadow.
    if (!object || object->m_nShadowStyle == CDibObject::kNoShadow)
        EnableOptions(false);
}

void CObjShadowDlgBarEx::ApplyToObject(CObjItem* item) const {
    CDibObject* object = DrawableOf(item);
    if (!object)
        return;
    const int style = GetCheckedStyle();
    // Written straight into the drawable. Only the fields of the checked style are filled; with
    // None, just the style number changes.
    object->m_nShadowStyle = style;
    if (style == CDibObject::kDropShadow) {
        object->m_nDropSize = GetSizeEdit()->GetPos();
        object->m_nDropSpread = GetSpreadEdit()->GetPos();
        object->m_byShadowTransparency = BYTE(GetTransparencyEdit()->GetPos());
        object->m_nDistance = GetDistanceEdit()->GetPos();
        object->m_nAngle = GetAngleEdit()->GetPos();
        object->m_crDropColor = GetColorButton()->GetColor();
    } else if (style == CDibObject::kOuterGlow) {
        object->m_nGlowSize = GetSizeEdit()->GetPos();
        object->m_nGlowSpread = GetSpreadEdit()->GetPos();
        object->m_byShadowTransparency = BYTE(GetTransparencyEdit()->GetPos());
        object->m_nGlowRange = GetDistanceEdit()->GetPos();
        object->m_crGlowColor = GetColorButton()->GetColor();
    }
}

// Enabling also clears m_nLocked through Reenable; disabling leaves the lock as it is.
void CObjShadowDlgBarEx::EnableControls(BOOL enable) {
    if (enable)
        Reenable(GetEditedItem());
    else
        EnableChildWindows(this, FALSE);
}
