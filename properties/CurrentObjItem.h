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
// (reload); an applied one that sent the views no update (update) sends them one, so that they
// repaint and every field of the bars shows the object again (a rotation moves the offsets).
void FinishEdit(EEditOutcome outcome, bool update, const std::function<void()>& reload);
