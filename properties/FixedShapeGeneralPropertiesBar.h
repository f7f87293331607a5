// CFixedShapeGeneralPropertiesBar: the "General" tab of preset shapes and symbols: the common
// controls, the shape list that gives the object another preset shape or symbol in its place
// and size, and the outline's page.
#pragma once

#include "properties/GeneralObjPropertiesBar.h"

class CTabShapeListCtrl;

class CFixedShapeGeneralPropertiesBar : public CGeneralObjPropertiesBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1096;
    enum : int { IDC_SHAPE_LIST = 1024 };

    explicit CFixedShapeGeneralPropertiesBar(QWidget* parent = nullptr);

    // The common controls, the outline's type in the shape list, then the outline's page.
    void UpdateFromObject(CObjItem* item) override;
    // WM_PRESET_SHAPE_PICKED (lParam the type id) from the shape list; the common edits.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Gives the edited object the outline of the type id; TRUE when it was replaced.
    BOOL ChangeShapeStyle(int typeId);

    CTabShapeListCtrl* GetShapeList() const { return m_pShapeList; }

private:
    CTabShapeListCtrl* m_pShapeList;
};
