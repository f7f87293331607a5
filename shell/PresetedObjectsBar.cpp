#include "shell/PresetedObjectsBar.h"

#include "shell/ObjectsOutlookPanes.h"
#include "widgets/CommandRouter.h"

#include <QAction>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>

CPresetedObjectsBar::CPresetedObjectsBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Preset Objects"), parent), m_pToolBox(new QToolBox(this)) {
    setObjectName(QStringLiteral("1095")); // the bar's id
    setWidget(m_pToolBox);
    AddPage(new CObjsOutlookPane, QStringLiteral("Texts"));
    // The first page shows its thumbnails at once.
    GetPage(0)->LoadButtons();
    AddPage(new CButtonsOutlookPane, QStringLiteral("Buttons"));
    AddPage(new CBakgndImgsOutlookPane(0), QStringLiteral("Background1 (468 X 60) "));
    AddPage(new CBakgndImgsOutlookPane(1), QStringLiteral("Background2 (468 X 60) "));
    m_pToolBox->setCurrentIndex(0);
    connect(m_pToolBox, &QToolBox::currentChanged, this, &CPresetedObjectsBar::OnActivatePage);
}

void CPresetedObjectsBar::AddPage(CBaseObjectsOutlookPane* pane, const QString& label) {
    pane->SetIssue([this](UINT command) {
        if (m_pRouter)
            m_pRouter->Execute(command);
    });
    pane->SetKeyOf([this](UINT command) {
        return m_pRouter ? m_pRouter->Action(command)->shortcut().toString(QKeySequence::NativeText)
                         : QString();
    });
    m_pToolBox->addItem(pane, label);
}

int CPresetedObjectsBar::GetPreferredWidth() const {
    // The background thumbnails (156 x 20) are the widest; the texts' and buttons' are 140.
    QToolButton probe;
    probe.setAutoRaise(true);
    probe.setIconSize(QSize(156, 20));
    // The page's margins, its scroll bar, the dock's frame and a page margin's worth of slack.
    return probe.sizeHint().width() + 3 * CBaseObjectsOutlookPane::kMargin +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth);
}

void CPresetedObjectsBar::RegisterCommands(CCommandRouter& router) {
    m_pRouter = &router;
}

CBaseObjectsOutlookPane* CPresetedObjectsBar::GetPage(int index) const {
    return qobject_cast<CBaseObjectsOutlookPane*>(m_pToolBox->widget(index));
}

void CPresetedObjectsBar::OnActivatePage(int page) {
    if (page == m_nLoadedPage)
        return;
    if (CBaseObjectsOutlookPane* old = GetPage(m_nLoadedPage); old && old->GetCount() > 0)
        old->RemoveAllButtons();
    m_nLoadedPage = page;
    if (CBaseObjectsOutlookPane* now = GetPage(page); now && now->GetCount() == 0)
        now->LoadButtons();
}
