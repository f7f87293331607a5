// CPresetedObjectsBar: the "Preset Objects" bar (id 1095) docked on the right: the pages
// "Texts", "Buttons", "Background1 (468 X 60) " and "Background2 (468 X 60) " of clickable
// thumbnails. Only the current page holds its buttons: a page is filled when it becomes current
// and emptied when another one does. A click issues the button's command through the router
// (preset texts 41002-41009, preset buttons 42002-42009, backgrounds 42204-42249 and
// 43356-43406); the bar handles none of them itself.
#pragma once

#include <QDockWidget>

class CBaseObjectsOutlookPane;
class CCommandRouter;
class QToolBox;

class CPresetedObjectsBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CPresetedObjectsBar(QWidget* parent = nullptr);

    // Keeps the router the buttons' commands go to; registers nothing.
    void RegisterCommands(CCommandRouter& router);

    QToolBox* GetToolBox() const { return m_pToolBox; }
    // Wide enough for the widest thumbnail's button beside a vertical scroll bar.
    int GetPreferredWidth() const;
    CBaseObjectsOutlookPane* GetPage(int index) const;
    // The page whose buttons are loaded.
    int GetLoadedPage() const { return m_nLoadedPage; }
    // A page became current: the old page's buttons go, the new page's are loaded.
    void OnActivatePage(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddPage(CBaseObjectsOutlookPane* pane, const QString& label);
    // A page title the bar's width shortens shows in full as the page's tooltip.
    void UpdateTitleTips();

    QToolBox* m_pToolBox;
    CCommandRouter* m_pRouter = nullptr;
    int m_nLoadedPage = 0;
};
