// CEditPropertiesBar: the "Object Properties" bar docked at the bottom: one instance of every
// property bar, shown as the tabs that fit what is edited (the selected object, or the banner
// background when none is selected). It keeps g_pCurrentObjItem, and turns text typed without a
// text object into a new one and a text object whose text was cleared into a removal.
#pragma once

#include "platform/WinTypes.h"
#include "qel/controls/PendingInput.h"
#include "qel/controls/WindowMessages.h"
#include "widgets/SelectionListener.h"

#include <QDockWidget>
#include <QPointer>

#include <utility>
#include <vector>

class CAttachedObjDialogBar;
class CBannerSizeDlgBar;
class CCommandRouter;
class CEditTextDlgBar;
class CFixedShapeGeneralPropertiesBar;
class CGeneralPolygonPropertiesDlgBarEx;
class CObjItem;
class CObjShadowDlgBarEx;
class CObjShapeDlgBar;
class CShapeFillDlgBarEx;
class CShapeStrokenDlgBarEx;
class CTextureDlgBarEx;
class QTabWidget;

class CEditPropertiesBar : public QDockWidget,
                           public CMessageTarget,
                           public ISelectionListener,
                           public IPendingInput {
    Q_OBJECT
public:
    // The router runs the select tool after typing made a text object; null runs nothing.
    explicit CEditPropertiesBar(CCommandRouter* router, QWidget* parent = nullptr);
    ~CEditPropertiesBar() override;

    // Shows the tab set of the item (null: the banner background's), rebuilt only when it
    // differs from the one shown; sets g_pCurrentObjItem and loads every tab from the item, or
    // from the banner background item when the item is null.
    void UpdateForObject(CObjItem* item);
    int GetActiveTab() const;
    // Activates tab n unless it is the active one.
    void SetActiveTab(int index);
    // What the editing view reports: UpdateForObject and SetActiveTab.
    void OnSelectionChanged(CObjItem* item) override { UpdateForObject(item); }
    void OnShowPropertiesTab(int index) override { SetActiveTab(index); }
    QTabWidget* GetTabs() const { return m_pTabs; }
    // The bar shown in tab n, or null.
    CAttachedObjDialogBar* GetTabBar(int index) const;

    // WM_TEXT_TYPED and WM_TEXT_CLEARED from the text bar.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTextTyped();
    LRESULT OnTextCleared();
    // The percentage limits of the General tab's page for the text object's natural size.
    void UpdateTextSizeLimits(CObjItem* item);

    // The bar has no commands of its own.
    void RegisterCommands(CCommandRouter& router);

    // Its fields apply their own typing.
    void ApplyPendingInput() override {}
    // Every tab shows the object's values again, a value typed in any field gone.
    void DropPendingInput() override;

    CBannerSizeDlgBar* GetSizeBar() const { return m_wndSizeBar; }
    CObjShapeDlgBar* GetBackgroundShapeBar() const { return m_wndShapeBar; }
    CShapeFillDlgBarEx* GetFillBar() const { return m_wndFillBar; }
    CShapeStrokenDlgBarEx* GetStrokeBar() const { return m_wndStrokeBar; }
    CTextureDlgBarEx* GetTextureBar() const { return m_wndTextureBar; }
    CObjShadowDlgBarEx* GetShadowBar() const { return m_wndShadowBar; }
    CGeneralPolygonPropertiesDlgBarEx* GetPolygonGeneralBar() const { return m_wndPolygonBar; }
    CFixedShapeGeneralPropertiesBar* GetFixedShapeGeneralBar() const { return m_wndFixedShapeBar; }
    CEditTextDlgBar* GetTextBar() const { return m_wndTextBar; }

private:
    struct STab {
        CAttachedObjDialogBar* bar;
        const char* label;
    };
    // The tabs for the item, in order; empty when the item has none.
    std::vector<STab> TabSetFor(const CObjItem* item) const;
    bool IsTabSetShown(const std::vector<STab>& tabs) const;
    // Makes the bar a tab's page, scrolled when the bar is larger than the tab.
    void AddPage(CAttachedObjDialogBar* bar);
    QWidget* PageOf(const CAttachedObjDialogBar* bar) const;
    // A text object made from the bars' settings at the last text position; null when it does
    // not render.
    CObjItem* CreateTextObject();
    // Locks (or unlocks) the General bar and the four paint and effect bars and disables (or
    // enables) them; loading an object unlocks each.
    void LockBars(BOOL lock);

    QPointer<CCommandRouter> m_pRouter;
    QTabWidget* m_pTabs;
    CBannerSizeDlgBar* m_wndSizeBar;
    CObjShapeDlgBar* m_wndShapeBar;
    CShapeFillDlgBarEx* m_wndFillBar;
    CShapeStrokenDlgBarEx* m_wndStrokeBar;
    CTextureDlgBarEx* m_wndTextureBar;
    CObjShadowDlgBarEx* m_wndShadowBar;
    CGeneralPolygonPropertiesDlgBarEx* m_wndPolygonBar;
    CFixedShapeGeneralPropertiesBar* m_wndFixedShapeBar;
    CEditTextDlgBar* m_wndTextBar;
    // Each bar with the scroll area that holds it in its tab.
    std::vector<std::pair<CAttachedObjDialogBar*, QWidget*>> m_Pages;
    // Where the last text object removed by clearing its text lay.
    double m_dLastTextX = 0.0;
    double m_dLastTextY = 0.0;
};
