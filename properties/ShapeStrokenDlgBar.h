// CShapeStrokenDlgBarEx: the "Stroke" tab: the stroke paint and width.
// Stand-in until that bar is written: it has no controls yet; the properties bar already shows
// it, locks it and lets it write into new text objects.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CShapeStrokenDlgBarEx : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1100;

    explicit CShapeStrokenDlgBarEx(QWidget* parent = nullptr);

    // Writes the bar's stroke settings into a new object's shape element.
    void ApplyToObject(CObjItem* item);
    // Enables or disables the bar's controls.
    void EnableControls(BOOL enable);

    // While set, the bar's message handlers do nothing.
    int m_nLocked = 0;
};
