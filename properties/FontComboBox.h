// CXFontComboBox: the font-face combo of the text bar: the installed families whose names a
// text run can keep (31 UTF-16 units), in the list, each once by the name the renderer finds; a
// face that is not listed (a name the font system serves through a look-alike) shows as the
// combo's text.
#pragma once

#include <QComboBox>

class CXFontComboBox : public QComboBox {
    Q_OBJECT
public:
    CXFontComboBox(QWidget* parent, int id);

    // Fills the list with the installed families.
    void Setup();
    // Selects the face's item, or shows the face as the text with no item selected; an empty
    // face (a selection of several faces) shows none.
    void SelectFont(const QString& face);
    // The face selected, picked or loaded last; empty when it showed none.
    const QString& GetShownFace() const { return m_strShown; }
    // The typed name takes effect as Enter gives it: a listed face becomes the selected item
    // (true), any other name gives way to the face shown before (false).
    bool TakeTypedFace();

    static constexpr int kMaxFaceLength = 31;

private:
    // Enter on a name that is not listed shows the face selected last again (none when that
    // was empty), which then applies nothing.
    void OnReturnPressed();

    QString m_strShown;
};
