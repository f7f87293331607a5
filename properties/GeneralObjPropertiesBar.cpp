/*
 * Builds the controls common to the general tabs and joins them to the current item. Loading
 * copies the item's values into the controls under a reload guard; the handlers go the other way,
 * taking the item from g_pCurrentObjItem and passing the new value to an edit function. Handlers
 * return early while the bar is locked or reloading, which keeps a load from being taken for an
 * edit. A derived bar calls SwitchPage to put the outline's own page in the Dimension group.
 */
#include "properties/GeneralObjPropertiesBar.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/PropertyMath.h"
#include "properties/BarControls.h"
#include "properties/CurrentObjItem.h"
#include "properties/OutlinePage.h"
#include "qel/controls/QelSliderEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using PropertyMath::kMaxPosition;

CGeneralObjPropertiesBar::CGeneralObjPropertiesBar(QWidget* parent, int id)
    : CAttachedObjDialogBar(parent, id), m_pNameEdit(new QLineEdit(this)),
      m_pTransparencyEdit(NewSliderEdit(this, IDC_TRANSPARENCY, 0, 255)), m_pXEdit(nullptr),
      m_pYEdit(nullptr),
      m_pDimensionGroup(NewGroup(this, QStringLiteral("Dimension"), IDC_DIMENSION)),
      m_pRow(new QHBoxLayout(this)) {
    RegisterOutlinePages();
    SetControlId(m_pNameEdit, IDC_OBJECT_NAME);
    m_pNameEdit->setMaxLength(kMaxNameLength);
    connect(m_pNameEdit, &QLineEdit::textChanged, this, &CGeneralObjPropertiesBar::OnNameChanged);

    QGroupBox* offset = NewGroup(this, QStringLiteral("Offset"));
    // The two edits are made here and not in the initializer list because the offset group, their
    // parent, has to exist first.
    m_pXEdit = NewDigitalEdit(offset, IDC_OFFSET_X, -kMaxPosition, kMaxPosition);
    m_pYEdit = NewDigitalEdit(offset, IDC_OFFSET_Y, -kMaxPosition, kMaxPosition);
    auto* offsetGrid = new QGridLayout(offset);
    offsetGrid->addWidget(NewStatic(offset, QStringLiteral("Left:")), 0, 0);
    offsetGrid->addWidget(m_pXEdit, 0, 1);
    offsetGrid->addWidget(NewStatic(offset, QStringLiteral("Top:")), 1, 0);
    offsetGrid->addWidget(m_pYEdit, 1, 1);

    auto* common = new QGridLayout;
    common->addWidget(NewStatic(this, QStringLiteral("Object Name:")), 0, 0);
    common->addWidget(m_pNameEdit, 0, 1);
    common->addWidget(NewStatic(this, QStringLiteral("Transparency:")), 1, 0);
    common->addWidget(m_pTransparencyEdit, 1, 1, Qt::AlignLeft);
    common->addWidget(offset, 2, 0, 1, 2);
    // The empty row 3 takes the spare height, so the controls stay at the top.
    common->setRowStretch(3, 1);
    m_pNameEdit->setMinimumWidth(m_pNameEdit->fontMetrics().averageCharWidth() * 24);

    auto* pageLayout = new QVBoxLayout(m_pDimensionGroup);
    pageLayout->setAlignment(Qt::AlignCenter);

    m_pRow->addLayout(common);
    m_pRow->addWidget(m_pDimensionGroup);
    m_pRow->addStretch(1);
}

QWidget* CGeneralObjPropertiesBar::GetPageHost() const {
    return m_pDimensionGroup;
}

void CGeneralObjPropertiesBar::AddMiddleWidget(QWidget* widget) {
    // Inserting at the group's own index puts the widget just before it; later calls go between
    // earlier widgets and the group.
    m_pRow->insertWidget(m_pRow->indexOf(m_pDimensionGroup), widget);
}

void CGeneralObjPropertiesBar::UpdateFromObject(CObjItem* item) {
    if (!item)
        return;
    // setText emits textChanged, and the guard makes OnNameChanged drop it instead of editing the
    // object.
    const CReloadGuard guard;
    m_pTransparencyEdit->SetPos(item->m_nTransparency);
    m_pXEdit->SetPos(item->m_nX);
    m_pYEdit->SetPos(item->m_nY);
    // The name being typed is the object's already: setting it again would move the caret.
    if (const CDibObject* drawable = item->GetObject()) {
        const QString name = QString::fromStdString(drawable->m_strName);
        if (m_pNameEdit->text() != name)
            m_pNameEdit->setText(name);
    }
}

void CGeneralObjPropertiesBar::SwitchPage(CObjItem* item) {
    CDibObject* drawable = item ? item->GetObject() : nullptr;
    CElementBase* element = drawable ? drawable->GetContent() : nullptr;
    CPathGear* outline = element ? element->GetPathGear() : nullptr;
    // Without an outline the page shown so far stays.
    if (!outline)
        return;
    // The outline gets the current page and may hand the same one back; a different one still has
    // to enter the group's layout.
    COutlinePage* page = outline->SwitchDimensionPage(this, drawable, m_pCurrentPage);
    if (page != m_pCurrentPage && page)
        m_pDimensionGroup->layout()->addWidget(page);
    // Null is stored too, so a pointer to the former page is not kept.
    m_pCurrentPage = page;
    if (page)
        page->show();
}

LRESULT CGeneralObjPropertiesBar::deliver(UINT msg, WPARAM wParam, LPARAM) {
    CObjItem* item = g_pCurrentObjItem;
    if (msg != WM_EDIT_VALUE_CHANGED || !item || IsLocked() || IsReloading())
        return 0;
    CVantoraDoc* doc = GetCurrentDoc();
    // The lambda holds the item taken at the start, so a reload shows the same item that was
    // edited.
    auto reload = [this, item] { UpdateFromObject(item); };
    switch (int(wParam)) {
    case IDC_OFFSET_X:
        FinishEdit(EditOffsetX(doc, item, m_pXEdit->GetPos()), reload);
        break;
    case IDC_OFFSET_Y:
        FinishEdit(EditOffsetY(doc, item, m_pYEdit->GetPos()), reload);
        break;
    case IDC_TRANSPARENCY:
        FinishEdit(EditTransparency(doc, item, m_pTransparencyEdit->GetPos()), reload);
        break;
    default:
        break;
    }
    return 0;
}

void CGeneralObjPropertiesBar::OnNameChanged(const QString& text) {
    CObjItem* item = g_pCurrentObjItem;
    if (!item || IsLocked() || IsReloading())
        return;
    // Every keystroke that changes the name is one undo step.
    EditObjName(GetCurrentDoc(), item, text.toStdString());
}
