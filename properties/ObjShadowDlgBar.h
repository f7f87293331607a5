// CObjShadowDlgBar: the "Shadow" tab of the properties bar: the drawable's shadow style (None,
// Drop Shadow, Outer Glow) and the settings of that style: size, spread, transparency, distance
// and angle of a drop shadow, or range of a glow, and the colour. Every change is one undo
// command; an angle turned on the wheel is one command, on release.
//
// CObjShadowDlgBarEx adds the locked flag and the defaults shown while there is no object.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CDibObject;
class CQelAngleWnd;
class CQelDigitalEdit;
class CQelSliderEdit;
class CXColorButton;
class QLabel;
class QRadioButton;

class CObjShadowDlgBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    explicit CObjShadowDlgBar(QWidget* parent = nullptr);

    void UpdateFromObject(CObjItem* item) override;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The style whose radio button is checked: 0 None, 1 Drop Shadow, 2 Outer Glow.
    int GetCheckedStyle() const;
    QRadioButton* GetStyleButton(int style) const { return m_pStyle[style]; }
    CQelSliderEdit* GetSizeEdit() const { return m_pSize; }
    CQelSliderEdit* GetSpreadEdit() const { return m_pSpread; }
    CQelSliderEdit* GetTransparencyEdit() const { return m_pTransparency; }
    CQelDigitalEdit* GetDistanceEdit() const { return m_pDistance; }
    CQelDigitalEdit* GetAngleEdit() const { return m_pAngle; }
    CQelAngleWnd* GetAngleWheel() const { return m_pWheel; }
    CXColorButton* GetColorButton() const { return m_pColor; }
    QLabel* GetSizeLabel() const { return m_pSizeLabel; }
    QLabel* GetDistanceLabel() const { return m_pDistanceLabel; }
    QLabel* GetDistanceNote() const { return m_pDistanceNote; }

protected:
    virtual bool IsLocked() const { return false; }
    // Checks the radio of the style only.
    void CheckStyle(int style);
    // Enables or disables the settings (labels, edits, wheel, colour button).
    void EnableOptions(bool enable);
    // Shows the drop shadow's controls, or the glow's (without the angle).
    void ShowDropOptions(bool drop);
    void LoadFromDrawable(const CDibObject& object);
    // None checked, and the settings of a new drop shadow or glow.
    void ShowDefaults(bool drop);

private:
    void OnStyle(int style);
    void OnValue(int id, int value);
    void OnWheel(bool final);
    void OnColor(COLORREF color);

    QRadioButton* m_pStyle[3];
    QLabel* m_pSizeLabel;
    CQelSliderEdit* m_pSize;
    QLabel* m_pSizeNote;
    QLabel* m_pSpreadLabel;
    CQelSliderEdit* m_pSpread;
    QLabel* m_pSpreadNote;
    QLabel* m_pTransparencyLabel;
    CQelSliderEdit* m_pTransparency;
    QLabel* m_pTransparencyNote;
    QLabel* m_pDistanceLabel;
    CQelDigitalEdit* m_pDistance;
    QLabel* m_pDistanceNote;
    QLabel* m_pAngleLabel;
    CQelDigitalEdit* m_pAngle;
    CQelAngleWnd* m_pWheel;
    QLabel* m_pColorLabel;
    CXColorButton* m_pColor;
};

class CObjShadowDlgBarEx : public CObjShadowDlgBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1035;

    explicit CObjShadowDlgBarEx(QWidget* parent = nullptr);

    // Without an object: the defaults, all disabled. With one: unlocks, then loads.
    void UpdateFromObject(CObjItem* item) override;
    // Enables the bar again, the settings only when the item has a shadow.
    void Reenable(CObjItem* item);
    // Writes the shown style and its settings into a new object's drawable.
    void ApplyToObject(CObjItem* item) const;
    // Disables the bar, or enables it again as Reenable does for the edited item.
    void EnableControls(BOOL enable);

    int m_nLocked = 0;

protected:
    bool IsLocked() const override { return m_nLocked != 0; }

private:
    void Reset();
};
