// CEditTextDlgBar: the "Text" tab: the text, its runs and paragraph settings of text objects.
// Stand-in until the text bar is written: it has no controls yet; the properties bar already
// shows it and lets it write into new text objects.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CEditTextDlgBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1089;

    explicit CEditTextDlgBar(QWidget* parent = nullptr);

    // Writes the bar's text, runs and paragraph settings into a new text object.
    void ApplyToObject(CObjItem* item);
};
