#include "properties/EditPropertiesBar.h"

#include <QTabWidget>

CEditPropertiesBar::CEditPropertiesBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Object Properties"), parent), m_pTabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("1017")); // the bar's id
    setWidget(m_pTabs);
}

// Stand-in until the property bars are written: no tabs yet.
void CEditPropertiesBar::UpdateForObject(CObjItem*) {}

int CEditPropertiesBar::GetActiveTab() const {
    return m_pTabs->currentIndex();
}

void CEditPropertiesBar::SetActiveTab(int index) {
    if (index >= 0 && index < m_pTabs->count())
        m_pTabs->setCurrentIndex(index);
}

void CEditPropertiesBar::RegisterCommands(CCommandRouter&) {}
