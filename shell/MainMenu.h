// The main window's menu bar: File, Edit, View, Object, Frame, Effect and Help, every item a
// command of the router.
#pragma once

class CCommandRouter;
class QAction;
class QMenuBar;

struct MainMenuParts {
    // Stands in the File menu where the recent files go while the list is empty.
    QAction* recentFilePlaceholder = nullptr;
};

MainMenuParts BuildMainMenu(QMenuBar* bar, CCommandRouter& router);
