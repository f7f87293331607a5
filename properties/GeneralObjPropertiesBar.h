// CGeneralObjPropertiesBar: what the two "General" tabs share: the object's name, transparency
// and position, and in the "Dimension" group the page that fits the object's outline.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CDibObject;
class COutlinePage;
class CQelDigitalEdit;
class CQelSliderEdit;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;

class CGeneralObjPropertiesBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    enum : int {
        IDC_TRANSPARENCY = 1018,
        IDC_OFFSET_X = 1020,
        IDC_OFFSET_Y = 1022,
        IDC_OBJECT_NAME = 1090,
        IDC_DIMENSION = 1152,
    };
    static constexpr int kMaxNameLength = 48;

    CGeneralObjPropertiesBar(QWidget* parent, int id);

    // Name, transparency and position of the item.
    void UpdateFromObject(CObjItem* item) override;
    // The offset and transparency edits.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    QLineEdit* GetNameEdit() const { return m_pNameEdit; }
    CQelSliderEdit* GetTransparencyEdit() const { return m_pTransparencyEdit; }
    CQelDigitalEdit* GetXEdit() const { return m_pXEdit; }
    CQelDigitalEdit* GetYEdit() const { return m_pYEdit; }
    // The page shown in the "Dimension" group, and the widget pages are made in.
    COutlinePage* GetCurrentPage() const { return m_pCurrentPage; }
    QWidget* GetPageHost() const;

protected:
    // True while the handlers are to do nothing (the Ex bar's locked flag).
    virtual bool IsLocked() const { return false; }
    // Asks the item's outline for its page, keeps it and shows it centred in the group.
    void SwitchPage(CObjItem* item);
    // Adds a control between the common controls and the "Dimension" group.
    void AddMiddleWidget(QWidget* widget);

    COutlinePage* m_pCurrentPage = nullptr; // a child of the group, replaced by the switch

private:
    void OnNameChanged(const QString& text);

    QLineEdit* m_pNameEdit;
    CQelSliderEdit* m_pTransparencyEdit;
    CQelDigitalEdit* m_pXEdit;
    CQelDigitalEdit* m_pYEdit;
    QGroupBox* m_pDimensionGroup;
    QHBoxLayout* m_pRow;
};
