// Property values that change what an object counts against the document's limits (a stroke or
// bevel that grows its render, an image fill, pattern or texture it holds): asked before the
// edit, so that the editor never makes an object that a saved file could not hold.
#pragma once

#include "model/commands/PropertyValues.h"
#include "model/document/VantoraDoc.h"
#include "model/limits/DocLimitChecks.h"
#include "model/object/ObjItem.h"

// Whether the item may take the value of the command's field: the value is written for the
// question and the old one put back. A value that passes a limit is refused and the limit named
// through the message box. An unchanged value, or an item without the field, needs no answer
// (true): the edit itself finds nothing to do.
template <class Cmd>
bool CanTakeValue(const CVantoraDoc* doc, CObjItem* item, const typename Cmd::Value& value,
                  int selector = 0) {
    if (!doc || !item || !Cmd::Applies(*item, selector))
        return true;
    const typename Cmd::Value old = Cmd::Read(*item, selector);
    if (SameValue(old, value))
        return true;
    Cmd::Write(*item, value, selector);
    const bool fits = CanRenderObject(*doc, *item);
    Cmd::Write(*item, old, selector);
    return fits;
}
