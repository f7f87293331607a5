// CEditPropertiesBar: the "Object Properties" bar docked at the bottom: the tabbed property bars
// of the selected object, or of the banner background when none is selected.
#pragma once

#include <QDockWidget>

class CCommandRouter;
class CObjItem;
class QTabWidget;

class CEditPropertiesBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CEditPropertiesBar(QWidget* parent = nullptr);

    // Shows the tabs of the object; null: the banner background's.
    void UpdateForObject(CObjItem* item);
    int GetActiveTab() const;
    void SetActiveTab(int index);
    QTabWidget* GetTabs() const { return m_pTabs; }

    // The bar's own commands.
    void RegisterCommands(CCommandRouter& router);

private:
    QTabWidget* m_pTabs;
};
