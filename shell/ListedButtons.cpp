/*
 * Implements a split tool button that shows a picture of its current item, issues that item's
 * command on a click and opens a popup of items from its arrow. Clicks and popup picks both end in
 * Issue, which passes the command to the router. Picking does not change the item here; SetItem
 * does that, dropping the cached picture and following the new command's action. That action's
 * checked state makes the button look pressed when painted.
 */
#include "shell/ListedButtons.h"

#include "shell/PickerPopups.h"
#include "widgets/CommandRouter.h"
#include "widgets/GalleryImages.h"

#include <QAction>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QWidgetAction>

CShapesListedButton::CShapesListedButton(EPickerKind kind, int code, QWidget* parent)
    : QToolButton(parent), m_eKind(kind), m_nItem(code), m_pMenu(new QMenu(this)) {
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    setIconSize(QSize(24, 24));
    setMenu(m_pMenu);
    switch (kind) {
    case EPickerKind::Shapes:
        setToolTip(QStringLiteral("Add Shape"));
        m_nCommand = ShapeCommand(code);
        break;
    case EPickerKind::Symbols:
        setToolTip(QStringLiteral("Add Symbol"));
        m_nCommand = SymbolCommand(code);
        break;
    case EPickerKind::Curves:
        setToolTip(QStringLiteral("Add Line or Curve"));
        m_nCommand = CurveCommand(kCurveLine);
        break;
    }
    // The popup is made each time the arrow opens it and goes when it closes.
    connect(m_pMenu, &QMenu::aboutToShow, this, [this] {
        // Runs when the menu opens, after construction, so the virtual CreatePopupMenu reaches a
        // derived class's override.
        auto* action = new QWidgetAction(m_pMenu);
        m_pPopup = CreatePopupMenu([this](UINT command) {
            // The menu is closed first, so the command does not run with the popup still open.
            m_pMenu->hide();
            Issue(command);
        });
        // The action takes ownership of the popup; deleting the action deletes it, and the guarded
        // pointer m_pPopup turns null.
        action->setDefaultWidget(m_pPopup);
        m_pMenu->addAction(action);
    });
    connect(m_pMenu, &QMenu::aboutToHide, this, [this] {
        // Removed once the menu is done with its events.
        QTimer::singleShot(0, m_pMenu, [menu = m_pMenu] {
            // actions() returns a copy of the list, so removing entries inside the loop does not
            // disturb it.
            for (QAction* action : menu->actions()) {
                menu->removeAction(action);
                delete action;
            }
        });
    });
    // The command is read at the click, so a later SetItem takes effect without reconnecting.
    connect(this, &QToolButton::clicked, this, [this] { Issue(m_nCommand); });
}

void CShapesListedButton::SetItem(int code, UINT command) {
    m_nItem = code;
    m_nCommand = command;
    m_Picture.reset();
    // Has to follow the assignment of m_nCommand, by which the action is looked up.
    WatchCommand();
    update();
}

void CShapesListedButton::SetRouter(CCommandRouter* router) {
    m_pRouter = router;
    WatchCommand();
}

// Called whenever the router or the command changes. The old action is disconnected first, or its
// changes would go on repainting this button. Without a router nothing is watched.
void CShapesListedButton::WatchCommand() {
    // The button looks pressed while its command's tool is the chosen one.
    if (m_pWatched)
        disconnect(m_pWatched, nullptr, this, nullptr);
    m_pWatched = m_pRouter ? m_pRouter->Action(m_nCommand) : nullptr;
    if (m_pWatched)
        connect(m_pWatched, &QAction::changed, this, qOverload<>(&QWidget::update));
}

void CShapesListedButton::Issue(UINT command) {
    if (m_pRouter)
        m_pRouter->Execute(command);
}

void CShapesListedButton::OpenPopup() {
    showMenu();
}

CPickerPopup* CShapesListedButton::CreatePopupMenu(const CLocalPopupMenuBar::Pick& pick) const {
    return new CShapesPopup(m_nItem, pick);
}

DibPtr CShapesListedButton::RenderItemImage(int width, int height, COLORREF background) const {
    return RenderPickerItemImage(m_eKind, m_nItem, width, height, background);
}

const QImage& CShapesListedButton::ItemPicture() {
    const COLORREF background = FaceColorOf(this);
    // An empty optional means not rendered yet, while a null image records that the item has no
    // picture, so a missing picture is not rendered again at each paint.
    if (!m_Picture || m_crPictureBackground != background) {
        const DibPtr image = RenderItemImage(24, 18, background);
        m_Picture = image ? OpaqueImageFromDib(image.get()) : QImage();
        m_crPictureBackground = background;
    }
    return *m_Picture;
}

void CShapesListedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (m_pWatched && m_pWatched->isChecked())
        option.state |= QStyle::State_On;
    // With icon and text cleared, the style draws just the button and its arrow, leaving room for
    // the picture.
    option.icon = QIcon();
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // The picture of the current item, on the toolbar's own background.
    const QRect button =
        style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
    const QImage& picture = ItemPicture();
    if (picture.isNull())
        return;
    // Centred in the main part, without the arrow: a part 30 wide leaves 3 pixels on the left.
    painter.drawImage(button.left() + (button.width() - 24) / 2,
                      button.top() + (button.height() - 18) / 2, picture, 0, 0, 24, 18);
}
