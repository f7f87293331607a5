// CObjShadowDlgBarEx: the "Shadow" tab: drop shadow and outer glow of the drawable.
// Stand-in until that bar is written: it has no controls yet; the properties bar already shows
// it, locks it and lets it write into new text objects.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CObjShadowDlgBarEx : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1035;

    explicit CObjShadowDlgBarEx(QWidget* parent = nullptr);

    // Writes the bar's shadow settings into a new object.
    void ApplyToObject(CObjItem* item);
    // Enables or disables the bar's controls.
    void EnableControls(BOOL enable);

    // While set, the bar's message handlers do nothing.
    int m_nLocked = 0;
};
