/*
 * Creates the controls of the property bars in one uniform way, with the id written in decimal as
 * the object name, the same form FindControl searches for. The parent passed in owns each new
 * control through Qt's object tree.
 */
#include "properties/BarControls.h"

#include "qel/controls/QelSliderEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

void SetControlId(QWidget* widget, int id) {
    widget->setObjectName(QString::number(id));
}

CQelDigitalEdit* NewDigitalEdit(QWidget* parent, int id, int minimum, int maximum) {
    auto* edit = new CQelDigitalEdit(parent, id);
    SetControlId(edit, id);
    edit->SetRange(minimum, maximum);
    return edit;
}

CQelSliderEdit* NewSliderEdit(QWidget* parent, int id, int minimum, int maximum) {
    auto* edit = new CQelSliderEdit(parent, id);
    SetControlId(edit, id);
    edit->SetRange(minimum, maximum);
    return edit;
}

QLabel* NewStatic(QWidget* parent, const QString& text, int id) {
    auto* label = new QLabel(text, parent);
    // An id of 0 means no name, so a search by id cannot find the label.
    if (id)
        SetControlId(label, id);
    return label;
}

QGroupBox* NewGroup(QWidget* parent, const QString& title, int id) {
    auto* group = new QGroupBox(title, parent);
    if (id)
        SetControlId(group, id);
    return group;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& text, int id) {
    auto* box = new QCheckBox(text, parent);
    SetControlId(box, id);
    return box;
}
