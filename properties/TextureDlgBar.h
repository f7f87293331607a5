// CTextureDlgBarEx: the "Bevel/Texture" tab: bevel and texture of the content element.
// Stand-in until that bar is written: it has no controls yet; the properties bar already shows
// it, locks it and lets it write into new text objects.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CTextureDlgBarEx : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1036;

    explicit CTextureDlgBarEx(QWidget* parent = nullptr);

    // Writes the bar's bevel and texture settings into a new object.
    void ApplyToObject(CObjItem* item);
    // Enables or disables the bar's controls.
    void EnableControls(BOOL enable);

    // While set, the bar's message handlers do nothing.
    int m_nLocked = 0;
};
