/*
 * Lays out the menu bar from command ids, top to bottom and left to right. Small helpers create
 * each menu, put it under the router's watch and append the router's items, so the texts, states
 * and handlers stay with the router and only the structure is kept here. CMainFrame calls this
 * before it registers any handlers, and keeps the one action handed back.
 */
#include "shell/MainMenu.h"

#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"

#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

// Menus are made through this and AddSubmenu so that none misses WatchMenu; one added straight to
// the bar would be unknown to the router.
QMenu* AddMenu(QMenuBar* bar, const char* text, CCommandRouter& router) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(text));
    router.WatchMenu(menu);
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const char* text, CCommandRouter& router) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(text));
    router.WatchMenu(menu);
    return menu;
}

// The order of the ids is the order on the menu.
void AddItems(QMenu* menu, CCommandRouter& router, std::initializer_list<UINT> ids) {
    for (UINT id : ids)
        router.AddMenuItem(menu, id);
}

// The effect ids are listed as they appear, not by number: under Wipe, 32916 stands between 32885
// and 32886. Moving an id changes its place on the menu, not the command it issues.
void BuildEffectMenu(QMenu* effect, CCommandRouter& router) {
    router.AddMenuItem(effect, 32873); // Static
    AddItems(AddSubmenu(effect, "&Distort", router), router, {32906, 32907, 32890});
    AddItems(AddSubmenu(effect, "&3D", router), router, {32911, 32899, 32912});
    AddItems(AddSubmenu(effect, "&Transform", router), router,
             {32875, 32887, 32895, 32900, 32888, 32889, 32896, 32898, 32902, 32903, 32904});
    AddItems(AddSubmenu(effect, "&Wipe", router), router,
             {32877, 32878, 32879, 32880, 32881, 32882, 32883, 32885, 32916, 32886, 32891, 32892,
              32893, 32894, 32901});
    AddItems(effect, router, {32915, 32884, 32897}); // Light, Mosaic, Stripe
    AddItems(AddSubmenu(effect, "&Color", router), router, {32937, 32938, 32939, 32940});
}

} // namespace

MainMenuParts BuildMainMenu(QMenuBar* bar, CCommandRouter& router) {
    MainMenuParts parts;

    QMenu* file = AddMenu(bar, "&File", router);
    AddItems(file, router, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS});
    file->addSeparator();
    AddItems(AddSubmenu(file, "&Export", router), router,
             {ID_EXPORT_GIF, ID_EXPORT_JPG, ID_EXPORT_PNG});
    file->addSeparator();
    // The recent-file items start hidden and hold their place above the greyed entry, so showing
    // them later needs no rebuilding of the menu.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id)
        router.AddMenuItem(file, id)->setVisible(false);
    // A plain action without a command id, disabled from the start; the pointer is returned
    // because the router cannot look it up. The menu owns it.
    parts.emptyRecentListItem = file->addAction(QStringLiteral("&Recent File"));
    parts.emptyRecentListItem->setEnabled(false);
    file->addSeparator();
    router.AddMenuItem(file, ID_APP_EXIT);

    QMenu* edit = AddMenu(bar, "&Edit", router);
    AddItems(edit, router, {ID_EDIT_UNDO, ID_EDIT_REDO});
    edit->addSeparator();
    AddItems(edit, router, {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR});
    edit->addSeparator();
    router.AddMenuItem(edit, ID_RESIZE_CANVAS);

    QMenu* view = AddMenu(bar, "&View", router);
    QMenu* zoomIn = AddSubmenu(view, "Zoom &In", router);
    // Walks the ids from 2X to 8X, so they must be consecutive and ascending; CMainFrame works out
    // the zoom from the same distances, so a gap would upset both the menu and the zoom.
    for (UINT id = ID_ZOOM_IN_2X; id <= ID_ZOOM_IN_8X; ++id)
        router.AddMenuItem(zoomIn, id);
    QMenu* zoomOut = AddSubmenu(view, "Zoom &Out", router);
    for (UINT id = ID_ZOOM_OUT_2X; id <= ID_ZOOM_OUT_8X; ++id)
        router.AddMenuItem(zoomOut, id);
    router.AddMenuItem(view, ID_ZOOM_ACTUAL_SIZE);
    view->addSeparator();
    AddItems(view, router,
             {ID_VIEW_FRAMES_LIST, ID_VIEW_FRAME_TOOLBAR, ID_VIEW_PAINT_TOOLBAR,
              ID_VIEW_PROPERTIES_BAR, ID_VIEW_OBJECTS_BAR});

    QMenu* object = AddMenu(bar, "&Object", router);
    AddItems(object, router, {ID_ADD_IMAGE_OBJECT, ID_DUPLICATE_OBJECTS, ID_DELETE_OBJECTS});
    object->addSeparator();
    AddItems(AddSubmenu(object, "Change &Z-Order", router), router,
             {ID_MOVE_FORWARD, ID_MOVE_BACKWARD, ID_MOVE_TO_FRONT, ID_MOVE_TO_BACK});
    AddItems(object, router, {ID_COMBINE_OBJECTS, ID_MAKE_FRAME_SINGLE_OBJECT});
    object->addSeparator();
    AddItems(AddSubmenu(object, "&Background", router), router,
             {ID_BACKGROUND_SHAPE, ID_BACKGROUND_FILL, ID_BACKGROUND_BEVEL});

    // The mnemonic is R because File already has F; likewise Effect uses C, as Edit has E. A new
    // menu needs a letter that none of the seven takes.
    QMenu* frame = AddMenu(bar, "F&rame", router);
    AddItems(frame, router,
             {ID_ADD_FRAME, ID_ADD_FRAMES_FROM_FILES, ID_DUPLICATE_FRAMES, ID_DELETE_FRAMES});
    frame->addSeparator();
    router.AddMenuItem(frame, ID_REVERSE_ORDER);
    AddItems(AddSubmenu(frame, "Change &Order", router), router,
             {ID_MOVE_TO_FIRST_FRAME, ID_MOVE_TO_LAST_FRAME, ID_MOVE_TO_PREVIOUS_FRAME,
              ID_MOVE_TO_NEXT_FRAME});
    frame->addSeparator();
    router.AddMenuItem(frame, ID_FRAME_DELAY);

    BuildEffectMenu(AddMenu(bar, "Effe&ct", router), router);

    QMenu* help = AddMenu(bar, "&Help", router);
    AddItems(help, router, {ID_HELP_FINDER, ID_BUGS_REPORT});
    help->addSeparator();
    router.AddMenuItem(help, ID_APP_ABOUT);
    return parts;
}
