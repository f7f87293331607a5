// Small builders of the controls the property bars and pages share. Every control is named by
// its control id (tests and the bars find them by it).
#pragma once

#include <QString>
#include <QWidget>

class CQelDigitalEdit;
class CQelSliderEdit;
class QCheckBox;
class QGroupBox;
class QLabel;

// Names the widget by its control id.
void SetControlId(QWidget* widget, int id);

CQelDigitalEdit* NewDigitalEdit(QWidget* parent, int id, int minimum, int maximum);
CQelSliderEdit* NewSliderEdit(QWidget* parent, int id, int minimum, int maximum);
// A static text; id 0 leaves it unnamed.
QLabel* NewStatic(QWidget* parent, const QString& text, int id = 0);
QGroupBox* NewGroup(QWidget* parent, const QString& title, int id = 0);
QCheckBox* NewCheckBox(QWidget* parent, const QString& text, int id);

// The child control with that id, or null.
template <class W> W* FindControl(const QWidget* parent, int id) {
    return parent->findChild<W*>(QString::number(id));
}
