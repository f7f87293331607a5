// The "General" tab of polygons, lines, curves, texts and images: CGeneralPolygonPropertiesDlgBar
// shows the common controls and the outline's page; CGeneralPolygonPropertiesDlgBarEx, the one
// the properties bar holds, adds the locked flag and what the properties bar needs to make a
// text object from the bars' settings.
#pragma once

#include "properties/GeneralObjPropertiesBar.h"

class CGeneralPolygonPropertiesDlgBar : public CGeneralObjPropertiesBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1035;

    explicit CGeneralPolygonPropertiesDlgBar(QWidget* parent = nullptr);

    // The common controls, then the outline's page.
    void UpdateFromObject(CObjItem* item) override;
};

class CGeneralPolygonPropertiesDlgBarEx : public CGeneralPolygonPropertiesDlgBar {
    Q_OBJECT
public:
    explicit CGeneralPolygonPropertiesDlgBarEx(QWidget* parent = nullptr);

    // Without an item: the controls reset, and locked. With one: unlocked when locked, then
    // loaded.
    void UpdateFromObject(CObjItem* item) override;

    // Writes name, transparency, position and, from a percentage page, its scale into a new
    // object.
    void ApplyToObject(CObjItem* item) const;
    // Sets the locked flag and disables the controls, or clears it and enables them: the one
    // state that locking and unlocking both read.
    void SetLocked(bool locked);
    // Enables or disables the bar's controls and those of its page.
    void EnableControls(BOOL enable);
    // Name empty, transparency and position 0, a percentage page at 100 % with Keep Ratio.
    void Reset();
    // The percentage page's limits and values for an outline of that natural size and the
    // element's scales; nothing for other pages.
    void SetNaturalSize(double width, double height, double scaleX, double scaleY);

    // While set, the bar's handlers do nothing and its controls are disabled (SetLocked).
    int m_nLocked = 0;

protected:
    bool IsLocked() const override { return m_nLocked != 0; }
};
