// CPaintToolsToolbar: the paint toolbar of the compose window, docked on its left only. In order:
// Default mode, Add Image Object, the shape picker, the symbol picker, the polygon, the text,
// the line and curve picker, Zoom in, Zoom out, Actual size, the fill colour and the stroke
// colour buttons (each with "More..."). Buttons are 28 x 27 with 24 x 24 images. The plain
// buttons run their router commands; a colour picked in a colour button issues Pick fill color
// (32871) or Pick stroke color (32872).
#pragma once

#include "platform/WinTypes.h"

#include <QToolBar>

class CCommandRouter;
class CShapesListedButton;
class CXColorButton;
class QToolButton;

class CPaintToolsToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit CPaintToolsToolbar(QWidget* parent = nullptr);

    // The commands of the buttons in toolbar order (32780 ... 32872; the pickers' original
    // commands 32783, 32870 and 32848 at 2, 3 and 6).
    static const UINT kButtons[12];

    // Connects the buttons to the router's commands.
    void SetRouter(CCommandRouter* router);
    // The widget of button `index` (0..11): a picker, a colour button or a plain tool button.
    QWidget* GetButton(int index) const;
    CShapesListedButton* GetPicker(int index) const;
    CXColorButton* GetColorButton(int index) const;

private:
    QWidget* m_pButtons[12] = {};
};
