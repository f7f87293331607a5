/*
 * Joins the editing view and the paint toolbar in one window and carries state between them.
 * Commands flow from a shared router to both; the view then finds this window through
 * FindComposeFrame, sets the toolbar's pickers to match the chosen tool and reads the colour
 * buttons when a colour is picked.
 */
#include "shell/EditBannerFrameWnd.h"

#include "model/gallery/PickerItems.h"
#include "qel/controls/XColorButton.h"
#include "shell/EditBannerView.h"
#include "shell/ListedButtons.h"
#include "shell/PaintToolsToolbar.h"

CEditBannerFrameWnd::CEditBannerFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pView(new CEditBannerView(this)),
      m_pPaintToolBar(new CPaintToolsToolbar(this)) {
    // A QMainWindow is a top-level window by default; this flag makes it an ordinary child that
    // can sit inside its parent.
    setWindowFlags(Qt::Widget);
    setCentralWidget(m_pView);
    addToolBar(Qt::LeftToolBarArea, m_pPaintToolBar);
}

QToolBar* CEditBannerFrameWnd::GetPaintToolBar() const {
    return m_pPaintToolBar;
}

void CEditBannerFrameWnd::RegisterCommands(CCommandRouter& router) {
    m_pView->RegisterCommands(router);
    m_pPaintToolBar->SetRouter(&router);
}

void CEditBannerFrameWnd::SetShapeItem(int mode) {
    // Mode 11 becomes item 0 with command 32852. The kind is checked because the button at this
    // position need not be a shapes picker.
    if (CShapesListedButton* picker = m_pPaintToolBar->GetPicker(2);
        picker && picker->GetKind() == EPickerKind::Shapes)
        picker->SetItem(mode - 11, UINT(mode + 32841));
    m_pPaintToolBar->update();
}

void CEditBannerFrameWnd::SetSymbolItem(int symbolId) {
    if (CShapesListedButton* picker = m_pPaintToolBar->GetPicker(3);
        picker && picker->GetKind() == EPickerKind::Symbols)
        picker->SetItem(symbolId, SymbolCommand(symbolId));
    m_pPaintToolBar->update();
}

void CEditBannerFrameWnd::SetCurveItem(int type) {
    if (CShapesListedButton* picker = m_pPaintToolBar->GetPicker(6);
        picker && picker->GetKind() == EPickerKind::Curves)
        picker->SetItem(type, CurveCommand(type));
    m_pPaintToolBar->update();
}

COLORREF CEditBannerFrameWnd::GetFillColor() const {
    const CXColorButton* button = m_pPaintToolBar->GetColorButton(10);
    // COLORREF(-1) tells the caller to keep the colour it has.
    return button ? button->GetColor() : COLORREF(-1);
}

COLORREF CEditBannerFrameWnd::GetStrokeColor() const {
    const CXColorButton* button = m_pPaintToolBar->GetColorButton(11);
    return button ? button->GetColor() : COLORREF(-1);
}

CEditBannerFrameWnd* FindComposeFrame(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CEditBannerFrameWnd*>(w))
            return frame;
    return nullptr;
}
