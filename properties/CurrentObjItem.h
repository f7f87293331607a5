// The object the property bars edit, and what the bars do after they edited it.
#pragma once

#include <functional>

class CObjItem;
enum class EEditOutcome;

// The item the property bars edit: holds no reference; null while the banner background is
// edited. Only the properties bar sets it.
extern CObjItem* g_pCurrentObjItem;

// g_pCurrentObjItem, else the current document's banner background item; null when neither.
CObjItem* GetEditedItem();

// Repaints the current document's editing view and frames list, each when it exists.
void InvalidateDocViews();

// What a bar does after one of its edits: a refused edit shows the object's values again
// (reload). An applied edit has updated the views itself, which repaint and load every field of
// the bars from the object again.
void FinishEdit(EEditOutcome outcome, const std::function<void()>& reload);
