/*
 * Resolves which object the property bars edit, falling back from the shared pointer to the
 * document's background item, and repaints the document's views or reloads a bar after an edit.
 */
#include "properties/CurrentObjItem.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"

#include <QAbstractScrollArea>
#include <QWidget>

CObjItem* g_pCurrentObjItem = nullptr;

CObjItem* GetEditedItem() {
    if (g_pCurrentObjItem)
        return g_pCurrentObjItem;
    const CVantoraDoc* doc = GetCurrentDoc();
    return doc ? doc->GetBackgroundItem() : nullptr;
}

namespace {

// A null view fails the cast and is skipped. A scroll area draws its content on its viewport, so
// updating the area itself would not repaint that content.
void Repaint(IDocView* view) {
    auto* widget = dynamic_cast<QWidget*>(view);
    if (!widget)
        return;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->update();
    else
        widget->update();
}

} // namespace

void InvalidateDocViews() {
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    Repaint(doc->GetEditView());
    Repaint(doc->GetFramesListView());
}

void FinishEdit(EEditOutcome outcome, const std::function<void()>& reload) {
    if (outcome == EEditOutcome::kRefused && reload)
        reload();
}
