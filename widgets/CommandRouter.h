// CCommandRouter: every command of the program by id. One QAction per id serves the menus,
// toolbars and keys; per id one handler and at most one update handler, each registered by
// the owner of the command. An id without a handler is disabled; one without an update
// handler is enabled while it has a handler. A trigger re-runs the update handler first and
// does nothing while the command is disabled.
//
// With the keyboard focus in a text input, Cut, Copy, Paste, Delete and Select All act on that
// input, never on their registered handlers.
//
// A value typed in a field of the window and not yet applied is settled before a command runs:
// Undo and Redo drop it, and the field shows its value again; any other command applies it
// first, as leaving the field would. Escape in a field of the window drops it too.
#pragma once

#include "widgets/CmdUI.h"

#include <QObject>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCmdUI& ui)>;
    // Runs ahead of a command; true when it has dealt with the command, which then runs no
    // further.
    using BeforeHandler = std::function<bool(UINT id)>;

    // Actions are added to the window so that their keys work wherever the focus is in it.
    explicit CCommandRouter(QWidget* window);
    ~CCommandRouter() override;

    // The command's action, made on first use with its text, prompt, tooltip, key and icon.
    QAction* Action(UINT id);

    // Register a handler or an update handler; false (nothing registered) when the id, or an
    // id of the range, already has one.
    bool Add(UINT id, Handler handler);
    bool AddRange(UINT first, UINT last, RangeHandler handler);
    bool AddUpdate(UINT id, UpdateHandler update);
    bool AddUpdateRange(UINT first, UINT last, UpdateHandler update);

    // Runs before every enabled command, ahead of its handler: a view ends a mouse drag there,
    // so that no command changes the document under a drag's kept state, or takes a command
    // that acts on the drag alone.
    void AddBeforeCommand(BeforeHandler before);

    bool HasHandler(UINT id) const { return m_Handlers.count(id) != 0; }
    // What the update pass decides for the command now.
    CCmdUI Query(UINT id) const;
    // Runs the command as its trigger does; false when it is disabled or has no handler.
    bool Execute(UINT id);

    // Runs every update handler once and gives the results to the actions.
    void UpdateCommandUi();
    // Runs UpdateCommandUi once when control returns to the event loop (several requests in a
    // row run it once). A key that comes first brings up to date the commands it is a key of.
    void ScheduleUpdate();

    // Appends the command's action to the menu.
    QAction* AddMenuItem(QMenu* menu, UINT id);
    // The menu refreshes the commands before it shows.
    void WatchMenu(QMenu* menu);

protected:
    // A key can come before a scheduled update pass has run (an edit's Enter and the next
    // shortcut in one batch): its commands are brought up to date before its shortcut is looked
    // for.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply(QAction* action, const CCmdUI& ui);
    void UpdateCommandsOfKey(const QKeyEvent& event);

    QWidget* m_pWindow;
    std::map<UINT, QAction*> m_Actions;
    std::map<UINT, RangeHandler> m_Handlers;
    std::map<UINT, UpdateHandler> m_Updates;
    std::vector<BeforeHandler> m_BeforeCommand;
    bool m_bUpdatePending = false;
    // Commands a key brought up to date since the last request for an update.
    std::set<UINT> m_UpToDate;
};

// The command's icon from the program's resources (":/commands/<id>.svg" or ".png"); a null
// icon when there is none, and the command shows its text.
class QIcon;
QIcon CommandIcon(UINT id);
