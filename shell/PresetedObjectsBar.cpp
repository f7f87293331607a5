#include "shell/PresetedObjectsBar.h"

#include "shell/ObjectsOutlookPanes.h"
#include "widgets/CommandRouter.h"

#include <QAction>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionToolBox>
#include <QToolBox>
#include <QToolButton>

namespace {

// The margins the styles leave a tool box title's text inside its contents: 4 before, 8 after.
constexpr int kTitleMargins = 12;

} // namespace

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
    // The titles are laid out by the time the filter sees the tool box resized.
    m_pToolBox->installEventFilter(this);
}

bool CPresetedObjectsBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pToolBox && event->type() == QEvent::Resize)
        UpdateTitleTips();
    return QDockWidget::eventFilter(watched, event);
}

void CPresetedObjectsBar::UpdateTitleTips() {
    // The tool box's title buttons are its only direct child buttons, in page order.
    const QList<QAbstractButton*> titles =
        m_pToolBox->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    for (int page = 0; page < m_pToolBox->count() && page < titles.size(); ++page) {
        const QAbstractButton* title = titles[page];
        QStyleOptionToolBox option;
        option.initFrom(title);
        option.text = m_pToolBox->itemText(page);
        // The room the style leaves the text: its contents less the label's margins.
        const QRect room =
            title->style()->subElementRect(QStyle::SE_ToolBoxTabContents, &option, title);
        const bool shortened =
            option.fontMetrics.elidedText(option.text, Qt::ElideRight,
                                          room.width() - kTitleMargins) != option.text;
        m_pToolBox->setItemToolTip(page, shortened ? option.text : QString());
    }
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
