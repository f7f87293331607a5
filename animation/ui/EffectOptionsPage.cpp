/*
 * Builds a transition effect's options page from a table row and keeps its controls and the effect
 * in step. The constructor makes and lays out one widget per table entry, then UpdateControls
 * fills them from the effect. Clicks arrive through Qt signals, edits and the wheel through
 * deliver; both end in Commit, which writes the value, restarts the preview and reads all controls
 * back. The effect itself holds the values, so the page keeps no copy. Both the effect and the
 * row's controls must outlive the page, because the click handlers refer to them.
 */
#include "animation/ui/EffectOptionsPage.h"

#include "animation/effects/TransitionEffect.h"
#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/EffectsRenderView.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelSliderEdit.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool IsEdit(const SPageControl& c) {
    return c.kind == EPageControlKind::kSliderEdit || c.kind == EPageControlKind::kDigitalEdit;
}

QString Text(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Where the wheel's preset buttons sit around it, in the order of the table: left, top, right,
// bottom.
const int kPresetCells[4][2] = {{1, 0}, {0, 1}, {1, 2}, {2, 1}};

} // namespace

CEffectOptionsPage::CEffectOptionsPage(CTransitionEffect* owner, const SPageRow& row,
                                       QWidget* parent)
    : QWidget(parent), m_pOwner(owner), m_Row(row) {
    setObjectName(QString::fromUtf8(row.className));
    setProperty("dialogId", row.dialogId);

    // The wheel sits beside the other controls; with its four preset buttons round it, it
    // takes the width and the rest goes below.
    bool presetsAroundWheel = false;
    // Known before the outer layout is made, because it decides between a vertical and a
    // horizontal one.
    for (const SPageControl& c : row.controls)
        presetsAroundWheel |= c.kind == EPageControlKind::kPresetButton;
    QBoxLayout* outer = presetsAroundWheel ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                           : new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(8);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    QGridLayout* wheelGrid = nullptr;
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    QGridLayout* edits = nullptr;
    QHBoxLayout* boxes = nullptr; // titled radio groups stand side by side
    std::map<std::string, QGridLayout*> radioGrids;
    std::map<std::string, int> radioCounts;
    int presets = 0;

    // Counted ahead, since the first radio's cell already depends on how many its group will have.
    for (const SPageControl& c : row.controls)
        if (c.kind == EPageControlKind::kRadio)
            ++radioCounts[Text(c.group).toStdString()];

    for (const SPageControl& c : row.controls) {
        QWidget* widget = MakeControl(c);
        m_Controls[c.id] = widget;
        if (c.kind == EPageControlKind::kAngleWheel || c.kind == EPageControlKind::kPresetButton) {
            if (!wheelGrid) {
                wheelGrid = new QGridLayout;
                wheelGrid->setSpacing(2);
                outer->addLayout(wheelGrid);
            }
            if (c.kind == EPageControlKind::kAngleWheel) {
                wheelGrid->addWidget(widget, 1, 1, Qt::AlignCenter);
            } else if (presets < 4) {
                // The wheel takes cell (1, 1), so the third preset, at (1, 2), stands to its
                // right.
                wheelGrid->addWidget(widget, kPresetCells[presets][0], kPresetCells[presets][1]);
                ++presets;
            }
            continue;
        }
        if (IsEdit(c)) {
            // Ends the row of boxes, so a titled group that follows starts a new row below this
            // edit.
            boxes = nullptr;
            if (!edits) {
                edits = new QGridLayout;
                edits->setHorizontalSpacing(6);
                column->addLayout(edits);
            }
            // A new QGridLayout already reports one row, so the first edit lands on row 1 and the
            // next on row 2.
            const int line = edits->rowCount();
            edits->addWidget(new QLabel(Text(c.text), this), line, 0);
            edits->addWidget(widget, line, 1);
            if (c.rangeText)
                edits->addWidget(new QLabel(Text(c.rangeText), this), line, 2);
            continue;
        }
        // An edit after this control gets a new grid, which keeps the column in table order.
        edits = nullptr;
        if (c.kind == EPageControlKind::kCheck) {
            boxes = nullptr;
            column->addWidget(widget);
            continue;
        }
        // A radio: its group's grid, boxed under the group's title when it has one; at its own
        // cell when the table gives one, else four or more radios take two columns.
        const std::string key = Text(c.group).toStdString();
        // The map yields null for a new key, which marks the group's first radio. Later radios of
        // the group join this grid even when other controls came between; untitled ones share the
        // empty key.
        QGridLayout*& grid = radioGrids[key];
        if (!grid) {
            grid = new QGridLayout;
            grid->setSpacing(2);
            if (c.group) {
                auto* box = new QGroupBox(Text(c.group), this);
                box->setLayout(grid);
                if (!boxes) {
                    boxes = new QHBoxLayout;
                    column->addLayout(boxes);
                }
                boxes->addWidget(box);
            } else {
                boxes = nullptr;
                column->addLayout(grid);
            }
            m_RadioGroups[key] = new QButtonGroup(this);
        }
        m_RadioGroups[key]->addButton(static_cast<QRadioButton*>(widget));
        if (c.cellRow >= 0) {
            grid->addWidget(widget, c.cellRow, c.cellColumn, 1, c.cellColumns);
            continue;
        }
        const int columns = radioCounts[key] >= 4 ? 2 : 1;
        // The button was added above, hence the minus one. With five radios in two columns, the
        // fourth has index 3 and goes to row 1, column 1.
        const int index = int(m_RadioGroups[key]->buttons().size()) - 1;
        grid->addWidget(widget, index / columns, index % columns);
    }
    outer->addLayout(column);
    // Needs every widget in m_Controls, so it comes last.
    UpdateControls();
}

QWidget* CEffectOptionsPage::MakeControl(const SPageControl& c) {
    QWidget* widget = nullptr;
    switch (c.kind) {
    case EPageControlKind::kSliderEdit:
    case EPageControlKind::kDigitalEdit: {
        CQelDigitalEdit* edit = c.kind == EPageControlKind::kSliderEdit
                                    ? new CQelSliderEdit(this, c.id)
                                    : new CQelDigitalEdit(this, c.id);
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The edit's own arrows are its up-down control.
        edit->SetRange(c.minimum, c.maximum);
        edit->setProperty("spinId", c.spinId);
        widget = edit;
        break;
    }
    case EPageControlKind::kRadio: {
        auto* radio = new QRadioButton(Text(c.text), this);
        // The clicked signal comes from the user and not from setChecked, so UpdateControls can
        // set radios and checks without causing another Commit.
        connect(radio, &QRadioButton::clicked, this, [this, &c] { Commit(c, c.value); });
        widget = radio;
        break;
    }
    case EPageControlKind::kCheck: {
        auto* check = new QCheckBox(Text(c.text), this);
        connect(check, &QCheckBox::clicked, this,
                [this, &c](bool checked) { Commit(c, checked ? 1 : 0); });
        widget = check;
        break;
    }
    case EPageControlKind::kAngleWheel: {
        auto* wheel = new CQelAngleWnd(this, c.id);
        // The page shows through the wheel's corners, whatever the style paints it with.
        wheel->m_crBackground = CQelAngleWnd::kParentShowsThrough;
        wheel->setFixedSize(60, 60);
        widget = wheel;
        break;
    }
    case EPageControlKind::kPresetButton: {
        auto* button = new QPushButton(Text(c.text), this);
        connect(button, &QPushButton::clicked, this, [this, &c] { OnPreset(c); });
        widget = button;
        break;
    }
    }
    widget->setObjectName(QString::number(c.id));
    return widget;
}

QWidget* CEffectOptionsPage::GetDlgItem(int id) const {
    const auto it = m_Controls.find(id);
    return it == m_Controls.end() ? nullptr : it->second;
}

void CEffectOptionsPage::UpdateControls() {
    // An exclusive group will not let its checked button be unchecked. With exclusivity off, a
    // value that matches no radio, such as 7 among 0, 1 and 2, leaves all of them clear.
    for (auto& [key, buttons] : m_RadioGroups)
        buttons->setExclusive(false);
    for (const SPageControl& c : m_Row.controls) {
        QWidget* widget = GetDlgItem(c.id);
        const int value = ReadPageControl(c, *m_pOwner);
        switch (c.kind) {
        case EPageControlKind::kSliderEdit:
        case EPageControlKind::kDigitalEdit:
            static_cast<CQelDigitalEdit*>(widget)->SetPos(value);
            break;
        case EPageControlKind::kRadio:
            static_cast<QRadioButton*>(widget)->setChecked(value == c.value);
            break;
        case EPageControlKind::kCheck:
            static_cast<QCheckBox*>(widget)->setChecked(value != 0);
            break;
        case EPageControlKind::kAngleWheel:
            static_cast<CQelAngleWnd*>(widget)->SetAngle(double(value), true);
            break;
        case EPageControlKind::kPresetButton:
            break;
        }
    }
    for (auto& [key, buttons] : m_RadioGroups)
        buttons->setExclusive(true);
}

void CEffectOptionsPage::RestartPreview() {
    // A page outside an effects window has no preview to restart.
    if (auto* frame = FindAncestor<CEffectsFrameWnd>(this))
        frame->GetRenderView()->RestartPreview();
}

void CEffectOptionsPage::Commit(const SPageControl& control, int value) {
    // When the write returns false, neither the preview nor the controls are touched.
    if (!WritePageControl(control, *m_pOwner, value))
        return;
    RestartPreview();
    // Several controls can show one value, such as the wheel and its partner edit, so all are read
    // back from the effect.
    UpdateControls();
}

void CEffectOptionsPage::OnWheelTurned(const SPageControl& wheel, bool final) {
    const auto* widget = static_cast<CQelAngleWnd*>(GetDlgItem(wheel.id));
    const int angle = AngleFromWheel(widget->GetAngle());
    // The edit follows the wheel while it turns; the angle is kept when the turn ends.
    if (auto* edit = static_cast<CQelDigitalEdit*>(GetDlgItem(wheel.partnerId)))
        edit->SetPos(angle);
    // While the wheel is still turning only the edit moves; the effect and the preview wait for
    // the final message.
    if (final)
        Commit(wheel, angle);
}

void CEffectOptionsPage::OnPreset(const SPageControl& preset) {
    // The edit and the wheel are set here because Commit may return early without updating them.
    if (auto* edit = static_cast<CQelDigitalEdit*>(GetDlgItem(preset.partnerId)))
        edit->SetPos(preset.value);
    for (const SPageControl& c : m_Row.controls)
        if (c.kind == EPageControlKind::kAngleWheel)
            static_cast<CQelAngleWnd*>(GetDlgItem(c.id))->SetAngle(double(preset.value), true);
    Commit(preset, preset.value);
}

LRESULT CEffectOptionsPage::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam carries the control's id. lParam is the new value from an edit, but from the wheel it
    // tells whether the turn has ended. Unknown ids, and messages that do not fit the control's
    // kind, are ignored.
    const SPageControl* control = FindPageControl(m_Row, int(wParam));
    if (!control)
        return 0;
    if (msg == WM_EDIT_VALUE_CHANGED && IsEdit(*control))
        Commit(*control, int(lParam));
    else if (msg == WM_ANGLE_CHANGED && control->kind == EPageControlKind::kAngleWheel)
        OnWheelTurned(*control, lParam != 0);
    return 0;
}
