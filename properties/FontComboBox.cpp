/*
 * Keeps the text of an editable face box and m_strShown, the face to fall back on, in step.
 * Loading or picking a face sets both; a typed name is looked up in the list, and one not found
 * there gives way to m_strShown.
 */
#include "properties/FontComboBox.h"

#include "platform/FontFamilies.h"
#include "platform/FontResolver.h"
#include "properties/BarControls.h"

#include <QFontDatabase>
#include <QLineEdit>

CXFontComboBox::CXFontComboBox(QWidget* parent, int id) : QComboBox(parent) {
    SetControlId(this, id);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    // The line edit exists only after setEditable(true).
    connect(lineEdit(), &QLineEdit::returnPressed, this, &CXFontComboBox::OnReturnPressed);
    // Qt emits activated for the user's choice, not for setCurrentIndex, so TakeTypedFace sets
    // m_strShown itself.
    connect(this, &QComboBox::activated, this, [this](int index) { m_strShown = itemText(index); });
}

void CXFontComboBox::Setup() {
    // Read first, because clear() empties the text too.
    const QString shown = currentText();
    clear();
    // Qt's names, which the text box shows, as the renderer finds them: Qt tags a family that
    // two foundries share with each foundry, a name no face answers to.
    std::vector<std::string> listed;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            listed.push_back(family.toStdString());
    for (const std::string& family : MergeFontFamilies(listed, ListInstalledFontFamilies()))
        if (const QString name = QString::fromStdString(family); name.size() <= kMaxFaceLength)
            addItem(name);
    SelectFont(shown);
}

void CXFontComboBox::SelectFont(const QString& face) {
    m_strShown = face;
    const int index = findText(face, Qt::MatchFixedString);
    setCurrentIndex(index);
    // Must follow setCurrentIndex, since index -1 empties the text.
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
    // The match ignores case: a typed "arial" is kept as the listed "Arial".
    m_strShown = itemText(index);
    return true;
}
