// CShapeFillDlgBarEx: the "Fill" tab: the fill paint of shapes and of the banner background.
// Stand-in until that bar is written: it has no controls yet; the properties bar already shows
// it, locks it and lets it write into new text objects.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CShapeFillDlgBarEx : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1077;

    explicit CShapeFillDlgBarEx(QWidget* parent = nullptr);

    // Writes the bar's fill settings into a new object's shape element.
    void ApplyToObject(CObjItem* item);
    // Enables or disables the bar's controls.
    void EnableControls(BOOL enable);

    // While set, the bar's message handlers do nothing.
    int m_nLocked = 0;
};
