/*
 * Builds the vertical toolbar and ties its twelve widgets to commands in two stages. The
 * constructor creates a picker, a colour button or a plain tool button for each slot and keeps it
 * in m_pButtons under the same index as its command in kButtons. SetRouter then finds out each
 * widget's sort by casting and connects it accordingly, so until it is called the plain buttons
 * have neither action nor picture.
 */
#include "shell/PaintToolsToolbar.h"

#include "model/app/VantoraApp.h"
#include "qel/controls/XColorButton.h"
#include "shell/ListedButtons.h"
#include "shell/PaintToolIcons.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"

#include <QToolButton>

// The index ties this table to the switch in the constructor (2, 3 and 6 pickers, 10 and 11
// colours), so a reordering must change both.
const UINT CPaintToolsToolbar::kButtons[12] = {
    ID_SELECT_TOOL,       ID_ADD_IMAGE_OBJECT,  32783,      32870,       ID_POLYGON_TOOL,
    ID_ADD_TEXT_OBJECT,   ID_LINE_TOOL,         ID_ZOOM_IN, ID_ZOOM_OUT, ID_ACTUAL_SIZE,
    ID_PICK_FILLED_COLOR, ID_PICK_STROKEN_COLOR};

namespace {

constexpr QSize kButtonSize(28, 27);

} // namespace

CPaintToolsToolbar::CPaintToolsToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("59392"));
    setWindowTitle(QStringLiteral("Paint Toolbar"));
    setAllowedAreas(Qt::LeftToolBarArea);
    setOrientation(Qt::Vertical);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The starting fill and stroke colours come from here, so the application object must exist
    // before the toolbar.
    const CVantoraApp* app = AfxGetApp();
    for (int i = 0; i < 12; ++i) {
        QWidget* button = nullptr;
        switch (i) {
        case 2:
            button = new CShapesListedButton(this);
            break;
        case 3:
            button = new CSymbolsListedButton(this);
            break;
        case 6: {
            auto* curves = new CCurvesListedButton(this);
            curves->SetItem(900, ID_LINE_TOOL);
            button = curves;
            break;
        }
        case 10:
        case 11: {
            auto* colour = new CXColorButton(this, int(kButtons[i]));
            colour->EnableOtherButton(QStringLiteral("More..."));
            colour->SetColor(i == 10 ? app->m_crFillColor : app->m_crStrokeColor);
            colour->setToolTip(i == 10 ? QStringLiteral("Pick fill color")
                                       : QStringLiteral("Pick stroke color"));
            button = colour;
            break;
        }
        default: {
            auto* plain = new QToolButton(this);
            plain->setAutoRaise(true);
            plain->setIconSize(QSize(24, 24));
            plain->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button = plain;
            break;
        }
        }
        // The object name is the command in decimal, so slot 2 can be found as "32783".
        button->setObjectName(QString::number(kButtons[i]));
        button->setFixedSize(kButtonSize);
        addWidget(button);
        m_pButtons[i] = button;
    }
}

void CPaintToolsToolbar::SetRouter(CCommandRouter* router) {
    for (int i = 0; i < 12; ++i) {
        if (auto* picker = GetPicker(i)) {
            picker->SetRouter(router);
        } else if (auto* colour = GetColorButton(i)) {
            // Dropping the earlier connection keeps a second SetRouter call from running the
            // command twice per pick, and lets a null router simply disconnect. The new connection
            // holds the bare router pointer, so the router must outlive it.
            disconnect(colour, &CXColorButton::colorPicked, this, nullptr);
            const UINT command = kButtons[i];
            if (router)
                connect(colour, &CXColorButton::colorPicked, this,
                        [router, command] { router->Execute(command); });
        } else if (auto* plain = qobject_cast<QToolButton*>(m_pButtons[i])) {
            QAction* action = router ? router->Action(kButtons[i]) : nullptr;
            // An icon the action already has wins. The painted one is stored in the action itself,
            // so other widgets showing that action get it too.
            if (action && action->icon().isNull())
                action->setIcon(PaintToolIcon(kButtons[i]));
            plain->setDefaultAction(action);
        }
    }
}

QWidget* CPaintToolsToolbar::GetButton(int index) const {
    // An index out of range gives null, and the two typed getters pass that on because
    // qobject_cast of null is null.
    return index >= 0 && index < 12 ? m_pButtons[index] : nullptr;
}

CShapesListedButton* CPaintToolsToolbar::GetPicker(int index) const {
    return qobject_cast<CShapesListedButton*>(GetButton(index));
}

CXColorButton* CPaintToolsToolbar::GetColorButton(int index) const {
    return qobject_cast<CXColorButton*>(GetButton(index));
}
