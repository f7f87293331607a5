#include "properties/FontComboBox.h"

#include "properties/BarControls.h"

#include <QFontDatabase>
#include <QLineEdit>

CXFontComboBox::CXFontComboBox(QWidget* parent, int id) : QComboBox(parent) {
    SetControlId(this, id);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &CXFontComboBox::OnReturnPressed);
    connect(this, &QComboBox::activated, this, [this](int index) { m_strShown = itemText(index); });
}

void CXFontComboBox::Setup() {
    const QString shown = currentText();
    clear();
    for (const QString& family : QFontDatabase::families())
        if (family.size() <= kMaxFaceLength && !QFontDatabase::isPrivateFamily(family))
            addItem(family);
    SelectFont(shown);
}

void CXFontComboBox::SelectFont(const QString& face) {
    m_strShown = face;
    const int index = findText(face, Qt::MatchFixedString);
    setCurrentIndex(index);
    if (index < 0)
        setEditText(face);
}

void CXFontComboBox::OnReturnPressed() {
    if (findText(currentText(), Qt::MatchFixedString) < 0)
        setEditText(m_strShown);
}

bool CXFontComboBox::TakeTypedFace() {
    const int index = findText(currentText(), Qt::MatchFixedString);
    if (index < 0) {
        setEditText(m_strShown);
        return false;
    }
    setCurrentIndex(index);
    m_strShown = itemText(index);
    return true;
}
