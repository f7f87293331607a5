/*
 * Decides which property tabs fit the edited item, loads them and keeps the shared current item in
 * step with them. Every bar is created once and wrapped in a page; UpdateForObject then picks
 * pages with TabSetFor and swaps them only when the set differs. The text bar reports typing and
 * clearing through deliver: OnTextTyped builds an object from the bars' present settings, and
 * OnTextCleared removes it and remembers its position for the next one. Both record the frame's
 * state in an undo command before they change its lists.
 */
#include "properties/EditPropertiesBar.h"

#include "model/commands/ObjectsCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/limits/DocLimitChecks.h"
#include "model/object/DefaultNames.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/text/TextContent.h"
#include "properties/BannerSizeDlgBar.h"
#include "properties/CurrentObjItem.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/GeneralPolygonPropertiesDlgBar.h"
#include "properties/ObjShadowDlgBar.h"
#include "properties/ObjShapeDlgBar.h"
#include "properties/ShapeFillDlgBar.h"
#include "properties/ShapeStrokenDlgBar.h"
#include "properties/TextureDlgBar.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/ScrollingHost.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace {

// Null unless the whole chain from item to text outline exists, so a result that is not null lets
// the caller dereference the item, its object and its content.
CTextContent* TextOf(const CObjItem* item) {
    const CDibObject* drawable = item ? item->GetObject() : nullptr;
    const CElementBase* element = drawable ? drawable->GetContent() : nullptr;
    return element ? dynamic_cast<CTextContent*>(element->GetPathGear()) : nullptr;
}

} // namespace

CEditPropertiesBar::CEditPropertiesBar(CCommandRouter* router, QWidget* parent)
    : QDockWidget(QStringLiteral("Object Properties"), parent), m_pRouter(router),
      m_pTabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("1017")); // the bar's id
    // Docked for good: the bar neither floats nor closes except through the View menu.
    setFeatures(QDockWidget::DockWidgetClosable);
    m_pTabs->setTabPosition(QTabWidget::North);
    m_pTabs->setDocumentMode(true);
    m_pTabs->setMovable(false);
    setWidget(m_pTabs);
    // Created in this order; the tabs appear with the first UpdateForObject.
    m_wndSizeBar = new CBannerSizeDlgBar(m_pTabs);
    m_wndShapeBar = new CObjShapeDlgBar(m_pTabs);
    m_wndFillBar = new CShapeFillDlgBarEx(m_pTabs);
    m_wndStrokeBar = new CShapeStrokenDlgBarEx(m_pTabs);
    m_wndTextureBar = new CTextureDlgBarEx(m_pTabs);
    m_wndShadowBar = new CObjShadowDlgBarEx(m_pTabs);
    m_wndPolygonBar = new CGeneralPolygonPropertiesDlgBarEx(m_pTabs);
    m_wndTextBar = new CEditTextDlgBar(m_pTabs);
    m_wndFixedShapeBar = new CFixedShapeGeneralPropertiesBar(m_pTabs);
    // Finds the bars by their parent: one created with a parent other than m_pTabs would get no
    // page. The list is complete before the first AddPage runs, so the pages added meanwhile do
    // not disturb the loop.
    for (CAttachedObjDialogBar* bar :
         m_pTabs->findChildren<CAttachedObjDialogBar*>(Qt::FindDirectChildrenOnly))
        AddPage(bar);
}

void CEditPropertiesBar::AddPage(CAttachedObjDialogBar* bar) {
    // The dock may be narrower than a bar: the bar scrolls rather than widen the window.
    QScrollArea* page = NewScrollingHost(bar, m_pTabs);
    page->setObjectName(bar->objectName() + QStringLiteral("-page"));
    // The page is a child of the tab widget before it is one of its tabs; unless hidden, it would
    // appear on top of the tabs when the dock is shown.
    page->hide();
    m_Pages.emplace_back(bar, page);
}

QWidget* CEditPropertiesBar::PageOf(const CAttachedObjDialogBar* bar) const {
    for (const auto& [owner, page] : m_Pages)
        if (owner == bar)
            return page;
    return nullptr;
}

// An index out of range yields a null widget, which matches no page, so the result is null.
CAttachedObjDialogBar* CEditPropertiesBar::GetTabBar(int index) const {
    const QWidget* page = m_pTabs->widget(index);
    for (const auto& [bar, host] : m_Pages)
        if (host == page)
            return bar;
    return nullptr;
}

CEditPropertiesBar::~CEditPropertiesBar() {
    // The bars go with the window; nothing may edit through a stale pointer afterwards.
    g_pCurrentObjItem = nullptr;
}

// The order of each list is the order of the tabs, and IsTabSetShown compares against it. Two
// different bars carry the label General; no set holds both.
std::vector<CEditPropertiesBar::STab> CEditPropertiesBar::TabSetFor(const CObjItem* item) const {
    const STab size{m_wndSizeBar, "Size"}, shape{m_wndShapeBar, "Background Shape"},
        fill{m_wndFillBar, "Fill"}, stroke{m_wndStrokeBar, "Stroke"},
        texture{m_wndTextureBar, "Bevel/Texture"}, shadow{m_wndShadowBar, "Shadow"},
        polygon{m_wndPolygonBar, "General"}, fixed{m_wndFixedShapeBar, "General"},
        text{m_wndTextBar, "Text"};
    if (!item)
        return {size, shape, fill, stroke, texture};
    const CDibObject* drawable = item->GetObject();
    if (!drawable)
        return {};
    if (drawable->m_nKind == CDibObject::kImage)
        return {polygon, texture, shadow};
    const CElementBase* element = drawable->GetContent();
    const CPathGear* outline = element ? element->GetPathGear() : nullptr;
    if (drawable->m_nKind != CDibObject::kShape || !outline)
        return {};
    const int type = outline->GetType();
    // Whole ranges of types share one set and are tested before the single types below. The
    // comparison is strict, so FirstSymbol itself goes on to the switch.
    if ((type >= 0 && type < PathGearType::ShapeKindCount) || type > PathGearType::FirstSymbol)
        return {fixed, fill, stroke, texture, shadow};
    switch (type) {
    case PathGearType::Polygon:
        return {polygon, fill, stroke, texture, shadow};
    // Lines and curves get no Fill tab.
    case PathGearType::Line:
    case PathGearType::Curve3:
    case PathGearType::Curve4:
        return {polygon, stroke, texture, shadow};
    case PathGearType::Text:
        return {polygon, text, fill, stroke, texture, shadow};
    default:
        return {};
    }
}

// Compares bars, not labels, since General stands for two of them. An empty set never counts as
// shown, so the caller clears the tabs for an item that has none.
bool CEditPropertiesBar::IsTabSetShown(const std::vector<STab>& tabs) const {
    if (tabs.empty() || m_pTabs->count() != int(tabs.size()))
        return false;
    for (int i = 0; i < m_pTabs->count(); ++i)
        if (GetTabBar(i) != tabs[size_t(i)].bar)
            return false;
    return true;
}

void CEditPropertiesBar::UpdateForObject(CObjItem* item) {
    // Held until the last bar is loaded: a bar that checks IsReloading then ignores the changes
    // its own controls report.
    const CAttachedObjDialogBar::CReloadGuard guard;
    const std::vector<STab> tabs = TabSetFor(item);
    if (!IsTabSetShown(tabs)) {
        // QTabWidget::clear takes the pages out without deleting them, so the same pages can be
        // added again. When the set is unchanged this is skipped and the user's active tab stays.
        m_pTabs->clear();
        for (const STab& tab : tabs)
            m_pTabs->addTab(PageOf(tab.bar), QString::fromLatin1(tab.label));
        if (!tabs.empty())
            m_pTabs->setCurrentIndex(0);
    }
    // Set before the bars load, because pages such as CDimensionPage read the shared pointer and
    // would otherwise see the previous item.
    g_pCurrentObjItem = item;
    // For a null item this is the background item, or null when there is no document; the bars are
    // passed either.
    CObjItem* edited = GetEditedItem();
    for (const STab& tab : tabs)
        tab.bar->UpdateFromObject(edited);
}

// Loading the same item again overwrites typed values; the tab set still matches as long as the
// item's kind has not changed, so the active tab stays.
void CEditPropertiesBar::DropPendingInput() {
    UpdateForObject(g_pCurrentObjItem);
}

int CEditPropertiesBar::GetActiveTab() const {
    return m_pTabs->currentIndex();
}

void CEditPropertiesBar::SetActiveTab(int index) {
    if (index >= 0 && index < m_pTabs->count() && index != m_pTabs->currentIndex())
        m_pTabs->setCurrentIndex(index);
}

void CEditPropertiesBar::RegisterCommands(CCommandRouter&) {}

LRESULT CEditPropertiesBar::deliver(UINT msg, WPARAM, LPARAM) {
    if (msg == WM_TEXT_TYPED)
        return OnTextTyped();
    if (msg == WM_TEXT_CLEARED)
        return OnTextCleared();
    return 0;
}

// The text bar is left out on purpose of use: after a text is cleared, typing there starts the
// next object.
void CEditPropertiesBar::LockBars(BOOL lock) {
    const int flag = lock ? 1 : 0;
    const BOOL enable = lock ? FALSE : TRUE;
    m_wndFillBar->m_nLocked = flag;
    m_wndStrokeBar->m_nLocked = flag;
    m_wndTextureBar->m_nLocked = flag;
    m_wndShadowBar->m_nLocked = flag;
    // Locked as well as disabled: loading an object unlocks only a locked bar.
    m_wndPolygonBar->SetLocked(lock != FALSE);
    m_wndFillBar->EnableControls(enable);
    m_wndStrokeBar->EnableControls(enable);
    m_wndTextureBar->EnableControls(enable);
    m_wndShadowBar->EnableControls(enable);
}

// The item is returned with one reference, taken by AddRef below, which the caller must release
// once the item is held elsewhere. Both failure paths release it here and return null.
CObjItem* CEditPropertiesBar::CreateTextObject() {
    auto* drawable = new CDibObject(CDibObject::kShape);
    auto* element = new CShapeElement;
    auto* text = new CTextContent;
    element->SetPathGear(text);
    drawable->SetContent(element);
    auto* item = new CObjItem;
    item->AddRef();
    item->SetObject(drawable);

    QLineEdit* name = m_wndPolygonBar->GetNameEdit();
    if (name->text().isEmpty()) {
        // The guard marks the generated name as loaded, not typed by the user.
        const CAttachedObjDialogBar::CReloadGuard guard;
        name->setText(QString::fromStdString(NewTextObjectName()));
    }
    // Only the flags are cleared here, before the bars apply their settings; the controls are
    // enabled by LockBars once the object is in the frame.
    m_wndFillBar->m_nLocked = 0;
    m_wndStrokeBar->m_nLocked = 0;
    m_wndTextureBar->m_nLocked = 0;
    m_wndShadowBar->m_nLocked = 0;
    m_wndPolygonBar->ApplyToObject(item);
    // Copies the typed runs, line spacing and alignment into the text and rebuilds its outline, so
    // the bars after it work on an outline that exists.
    m_wndTextBar->ApplyToObject(item);
    m_wndFillBar->ApplyToObject(item);
    m_wndStrokeBar->ApplyToObject(item);
    m_wndTextureBar->ApplyToObject(item);
    m_wndShadowBar->ApplyToObject(item);

    // A text typed after a cleared one starts where that one lay, or at 0, 0 when none was cleared
    // yet. The item's position is read from the element afterwards, so that it reflects this
    // origin.
    text->m_dOriginX = m_dLastTextX;
    text->m_dOriginY = m_dLastTextY;
    POINT origin{};
    element->GetRenderOrigin(&origin);
    item->m_nX = origin.x;
    item->m_nY = origin.y;
    // A text the document could not hold is not made (the message names the limit).
    const CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* const added[] = {item};
    if (!doc || !CanAddObjects(*doc, added)) {
        item->Release();
        return nullptr;
    }
    // A text that renders to nothing makes no object. The current item then stays null, so the
    // text bar reports the next change as typed text again and creation is retried.
    BITMAPINFOHEADER* image = element->Render();
    if (!image) {
        item->Release();
        return nullptr;
    }
    // The drawable builds its shadow from the new image.
    drawable->SetBitmap(image, TRUE);
    return item;
}

LRESULT CEditPropertiesBar::OnTextTyped() {
    // With a text object the text bar edits it itself.
    if (g_pCurrentObjItem)
        return 0;
    CVantoraDoc* doc = GetCurrentDoc();
    CAnimFrame* frame = doc ? doc->GetEditViewFrame() : nullptr;
    if (!frame)
        return 0;
    // Created before the undo command, so a failure leaves no undo step and an unmodified
    // document.
    CObjItem* item = CreateTextObject();
    if (!item)
        return 0;
    auto* command = new CObjectsCmd(frame, kAddText);
    // Saved before the lists change: undo has to return to the frame without the new text and with
    // the old selection.
    command->SaveFrameState();
    doc->m_UndoManager.AddCommand(command);
    doc->SetModifiedFlag(TRUE);
    frame->m_SelList.ReleaseAll();
    frame->m_ObjList.AddTail(item);
    frame->m_SelList.AddTail(item);
    item->Release(); // the frame's lists hold it now
    // From here on the text bar commits further typing to this item itself instead of sending
    // WM_TEXT_TYPED.
    g_pCurrentObjItem = item;

    LockBars(FALSE);
    UpdateTextSizeLimits(item);
    if (m_pRouter)
        m_pRouter->Execute(ID_SELECT_TOOL);
    InvalidateDocViews();
    return 0;
}

// Acts only on a text object in the frame being edited. Otherwise the current item stays set, and
// the text bar, which checks it after sending the message, does not prepare for a new text.
LRESULT CEditPropertiesBar::OnTextCleared() {
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = g_pCurrentObjItem;
    CAnimFrame* frame = doc ? doc->GetEditViewFrame() : nullptr;
    const CTextContent* text = TextOf(item);
    if (!frame || !text || !frame->m_ObjList.Contains(item))
        return 0;
    // Read while the text is still the current object; CreateTextObject places the next typed text
    // there.
    m_dLastTextX = text->m_dOriginX;
    m_dLastTextY = text->m_dOriginY;

    // The command's snapshot keeps the item alive once the frame lets it go.
    auto* command = new CObjectsCmd(frame, kDeleteObjects);
    command->SaveFrameState();
    frame->m_ObjList.Remove(item);
    frame->m_SelList.Remove(item);
    doc->m_UndoManager.AddCommand(command);
    doc->SetModifiedFlag(TRUE);
    // The text bar tests this on return and, finding null, sets its box to the format the controls
    // show for the next text.
    g_pCurrentObjItem = nullptr;

    LockBars(TRUE);
    InvalidateDocViews();
    return 0;
}

// The natural size follows the text, so the text bar calls this after its edits as well. Items
// without a text outline leave the limits unchanged.
void CEditPropertiesBar::UpdateTextSizeLimits(CObjItem* item) {
    const CTextContent* text = TextOf(item);
    if (!text)
        return;
    const CElementBase* element = item->GetObject()->GetContent();
    m_wndPolygonBar->SetNaturalSize(text->GetExtentWidth(), text->GetExtentHeight(),
                                    element->m_dScaleX, element->m_dScaleY);
}
