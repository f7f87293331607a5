/*
 * Keeps the page in step with the current outline: SwitchPage refreshes the page it is given when
 * the kind is unchanged, and otherwise retires it and builds another through NewPage. Other code
 * reaches SwitchPage as the factory that RegisterOutlinePages sets, so that call has to come
 * before pages are needed.
 */
#include "properties/OutlinePage.h"

#include "properties/DimensionPage.h"
#include "properties/GearDimensionPage.h"
#include "properties/GeneralObjPropertiesBar.h"
#include "properties/ImageDimensionPage.h"
#include "properties/LinePropPage.h"
#include "properties/RoundRectDimensionPage.h"
#include "properties/StarsDimensionPage.h"
#include "properties/SymbolDimensionPage.h"

COutlinePage::COutlinePage(QWidget* parent) : QWidget(parent) {}

LRESULT COutlinePage::deliver(UINT, WPARAM, LPARAM) {
    return 0;
}

namespace {

COutlinePage* NewPage(EDimensionPage page, QWidget* parent) {
    switch (page) {
    case EDimensionPage::Dimension:
        return new CDimensionPage(parent);
    case EDimensionPage::ImageDimension:
        return new CImageDimensionPage(parent);
    case EDimensionPage::RoundRectDimension:
        return new CRoundRectDimensionPage(parent);
    case EDimensionPage::SymbolDimension:
        return new CSymbolDimensionPage(parent);
    case EDimensionPage::StarsDimension:
        return new CStarsDimensionPage(parent);
    case EDimensionPage::GearDimension:
        return new CGearDimensionPage(parent);
    case EDimensionPage::LineProp:
        return new CLinePropPage(parent);
    case EDimensionPage::Curve3Prop:
        return new CCurve3PropPage(parent);
    case EDimensionPage::Curve4Prop:
        return new CCurve4PropPage(parent);
    }
    return nullptr;
}

COutlinePage* SwitchPage(EDimensionPage page, CGeneralObjPropertiesBar* parent,
                         CDibObject* drawable, CPathGear* outline, COutlinePage* current) {
    // The kinds are compared for equality, so a quadratic curve's page is not reused for a line
    // although it derives from CLinePropPage.
    if (current && current->PageClass() == page) {
        current->UpdateFromGear(drawable, outline);
        return current;
    }
    if (current) {
        // Deleted from the event loop: the switch may run while one of the page's own controls
        // is still reporting.
        current->hide();
        current->deleteLater();
    }
    COutlinePage* created = NewPage(page, parent ? parent->GetPageHost() : nullptr);
    // The old page is already due for deletion here, so the caller must drop its pointer on a null
    // result too.
    if (!created)
        return nullptr;
    // Ranges go in before the values they limit. A reused page skips this step and keeps the
    // ranges it has.
    created->SetRanges();
    created->UpdateFromGear(drawable, outline);
    return created;
}

} // namespace

void RegisterOutlinePages() {
    SetOutlinePageFactory(&SwitchPage);
}
