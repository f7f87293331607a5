// CPresetedObjectsBar: the "Preset Objects" bar docked on the right: preset texts, buttons and
// the two background pages.
#pragma once

#include <QDockWidget>

class CCommandRouter;

class CPresetedObjectsBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CPresetedObjectsBar(QWidget* parent = nullptr);

    // The bar's own commands.
    void RegisterCommands(CCommandRouter& router);
};
