#include "widgets/CommandRouter.h"

#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/FocusedInput.h"
#include "widgets/TextInputCommands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QWidget>

CCommandRouter::CCommandRouter(QWidget* window) : QObject(window), m_pWindow(window) {
    qApp->installEventFilter(this);
}

CCommandRouter::~CCommandRouter() = default;

bool CCommandRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && m_bUpdatePending)
        UpdateCommandsOfKey(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyPress) {
        // Escape in a field drops what it holds typed, as Undo does, so that nothing applies it
        // later; a popup open over the field takes the key for itself.
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            watched == focus && !QApplication::activePopupWidget() && IsTypingField(focus))
            return SettleFocusedInput(m_pWindow, ESettleInput::kDrop);
    }
    return false;
}

void CCommandRouter::UpdateCommandsOfKey(const QKeyEvent& event) {
    const QKeySequence pressed = PressedKey(event);
    for (auto& [id, action] : m_Actions) {
        // The override passes every holder of the focus on its way up: one update per pass.
        if (m_UpToDate.count(id) || !action->shortcuts().contains(pressed))
            continue;
        Apply(action, Query(id));
        m_UpToDate.insert(id);
    }
}

QIcon CommandIcon(UINT id) {
    for (const char* suffix : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/commands/%1%2").arg(id).arg(QLatin1String(suffix));
        if (QFile::exists(path))
            return QIcon(path);
    }
    return {};
}

QAction* CCommandRouter::Action(UINT id) {
    auto found = m_Actions.find(id);
    if (found != m_Actions.end())
        return found->second;
    auto* action = new QAction(m_pWindow);
    if (const CommandText* text = FindCommandText(id)) {
        action->setText(QString::fromUtf8(text->text));
        action->setStatusTip(QString::fromUtf8(text->prompt));
        if (*text->tooltip)
            action->setToolTip(QString::fromUtf8(text->tooltip));
    }
    action->setShortcuts(CommandKeys(id));
    action->setIcon(CommandIcon(id));
    m_pWindow->addAction(action);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_Actions.emplace(id, action);
    Apply(action, Query(id));
    return action;
}

bool CCommandRouter::Add(UINT id, Handler handler) {
    return AddRange(id, id, [handler = std::move(handler)](UINT) { handler(); });
}

bool CCommandRouter::AddRange(UINT first, UINT last, RangeHandler handler) {
    for (UINT id = first; id <= last; ++id)
        if (m_Handlers.count(id))
            return false;
    for (UINT id = first; id <= last; ++id)
        m_Handlers.emplace(id, handler);
    return true;
}

void CCommandRouter::AddBeforeCommand(BeforeHandler before) {
    m_BeforeCommand.push_back(std::move(before));
}

bool CCommandRouter::AddUpdate(UINT id, UpdateHandler update) {
    return AddUpdateRange(id, id, std::move(update));
}

bool CCommandRouter::AddUpdateRange(UINT first, UINT last, UpdateHandler update) {
    for (UINT id = first; id <= last; ++id)
        if (m_Updates.count(id))
            return false;
    for (UINT id = first; id <= last; ++id)
        m_Updates.emplace(id, update);
    return true;
}

CCmdUI CCommandRouter::Query(UINT id) const {
    if (IsTextInputCommand(id))
        if (QWidget* input = FocusedTextInput())
            return QueryTextInputCommand(id, input);
    CCmdUI ui(id, HasHandler(id));
    auto update = m_Updates.find(id);
    if (update != m_Updates.end())
        update->second(ui);
    return ui;
}

bool CCommandRouter::Execute(UINT id) {
    // The last update pass may be stale: decide again now.
    const CCmdUI ui = Query(id);
    if (auto found = m_Actions.find(id); found != m_Actions.end())
        Apply(found->second, ui);
    if (!ui.IsEnabled())
        return false;
    QWidget* input = IsTextInputCommand(id) ? FocusedTextInput() : nullptr;
    // Undo and Redo drop what a field holds typed and not applied; every other command applies
    // it first, as leaving the field would. Edit commands on a focused input act on its typing.
    if (!input)
        SettleFocusedInput(m_pWindow, id == ID_EDIT_UNDO || id == ID_EDIT_REDO
                                          ? ESettleInput::kDrop
                                          : ESettleInput::kApply);
    for (const BeforeHandler& before : m_BeforeCommand) {
        if (before(id)) {
            UpdateCommandUi();
            return true;
        }
    }
    if (input) {
        RunTextInputCommand(id, input);
        UpdateCommandUi();
        return true;
    }
    auto handler = m_Handlers.find(id);
    if (handler == m_Handlers.end())
        return false;
    // A copy: the handler may register or replace handlers while it runs.
    const RangeHandler run = handler->second;
    run(id);
    UpdateCommandUi();
    return true;
}

void CCommandRouter::UpdateCommandUi() {
    m_bUpdatePending = false;
    m_UpToDate.clear();
    for (auto& [id, action] : m_Actions)
        Apply(action, Query(id));
}

void CCommandRouter::ScheduleUpdate() {
    // Whatever a key brought up to date may have changed again.
    m_UpToDate.clear();
    if (m_bUpdatePending)
        return;
    m_bUpdatePending = true;
    // First among the application's filters again, so that no filter made since (the Undo and
    // Redo keys') takes a key before its commands are up to date.
    qApp->installEventFilter(this);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_bUpdatePending)
                UpdateCommandUi();
        },
        Qt::QueuedConnection);
}

QAction* CCommandRouter::AddMenuItem(QMenu* menu, UINT id) {
    QAction* action = Action(id);
    menu->addAction(action);
    return action;
}

void CCommandRouter::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &CCommandRouter::UpdateCommandUi);
}

void CCommandRouter::Apply(QAction* action, const CCmdUI& ui) {
    action->setEnabled(ui.IsEnabled());
    if (const auto& check = ui.GetCheck()) {
        // Only commands whose update handler sets a check mark show one.
        action->setCheckable(true);
        action->setChecked(*check != 0);
    }
    if (const auto& text = ui.GetText())
        action->setText(*text);
}
