// The main window's menu bar: File, Edit, View, Object, Frame, Effect and Help, every item a
// command of the router.
#pragma once

class CCommandRouter;
class QAction;
class QMenuBar;

struct MainMenuParts {
    // The greyed "Recent File" item the File menu shows while the recent list is empty.
    QAction* emptyRecentListItem = nullptr;
};

MainMenuParts BuildMainMenu(QMenuBar* bar, CCommandRouter& router);
