// The edit that every property bar makes, in one call: compare the new value with the current
// one, create the undo command with the old value, write the new value, render the object again
// and place it, then push the command on the document's undo list, mark the document modified
// and update its views with hint 3.
//
// When the render gives no image the old value is written back and the command is dropped, so
// nothing changes without an undo step (kEditKeepOnRenderFailure keeps both instead, and the
// drawable shows nothing). Doubles count as equal within 5e-8; paint values only when the kind
// matches as well (SameValue).
//
// Typical calls (the command classes are in the other headers of this folder):
//   EditProperty<CModifySidesCmd>(doc, item, 3);
//   EditProperty<CModifyRenderColorCmd>(doc, item, {RenderPaint::kSolid, colour}, which);
//   EditProperty<CModifyPointCmd>(doc, item, 10.0, kPointEndX);
// and, for an edit whose write does more than the field's own Write:
//   ApplyEdit(doc, item, style, [&] { return CModifyShapeStyleScaleCmd::Read(*item); },
//             [&](const SShapeStyleScale& v) { ...write... },
//             [&](const SShapeStyleScale& old) { return new CModifyShapeStyleScaleCmd(item, old);
//             }, CModifyShapeStyleScaleCmd::kEditFlags);
#pragma once

#include "model/commands/PropertyValues.h"
#include "model/document/VantoraDoc.h"
#include "model/object/ObjItem.h"
#include "model/undo/UndoCmd.h"
#include "model/undo/UndoRefresh.h"

#include <memory>
#include <type_traits>

enum class EEditResult {
    kApplied,      // the value is written and the command pushed
    kUnchanged,    // the property already had the value: nothing done
    kRenderFailed, // no image came out: the old value is back and nothing was pushed (with
                   // kEditKeepOnRenderFailure: the new value and the command stay, the drawable
                   // shows nothing and the views are updated)
    kNoTarget,     // no document, no item, the item lacks the property or no command was made
};

// get() -> T reads the property; set(const T&) writes it; make(const T& old) -> CUndoCmd* makes
// the command (owned by the caller until pushed; null makes no edit). flags: EEditFlags.
template <class T, class Get, class Set, class Make>
EEditResult ApplyEdit(CVantoraDoc* doc, CObjItem* item, const T& value, Get get, Set set, Make make,
                      unsigned flags) {
    if (!doc || !item)
        return EEditResult::kNoTarget;
    const T old = get();
    if constexpr (requires { SameValue(old, value); }) {
        if (!(flags & kEditAlways) && SameValue(old, value))
            return EEditResult::kUnchanged;
    }
    std::unique_ptr<CUndoCmd> command(make(old));
    if (!command)
        return EEditResult::kNoTarget;
    set(value);
    if (flags & kEditRender) {
        if (!RenderItem(item)) {
            if (!(flags & kEditKeepOnRenderFailure)) {
                set(old);
                RecountItem(item);
                return EEditResult::kRenderFailed;
            }
            // The value stays: so must the picture, which shows nothing now.
            ClearItemImage(item);
            doc->m_UndoManager.AddCommand(command.release());
            doc->SetModifiedFlag(TRUE);
            doc->UpdateAllViews(nullptr, kHintProperty, nullptr);
            return EEditResult::kRenderFailed;
        }
        if (flags & kEditPosition)
            PositionItem(item);
    }
    doc->m_UndoManager.AddCommand(command.release());
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, kHintProperty, nullptr);
    return EEditResult::kApplied;
}

// The edit of one property through its command class Cmd, which provides Value, kEditFlags,
// the static Applies/Read/Write of its field and a constructor (item, old value, selector) or
// (item, old value). The selector picks the paint (0 fill, 1 stroke) or the point coordinate;
// others ignore it.
template <class Cmd>
EEditResult EditProperty(CVantoraDoc* doc, CObjItem* item, const typename Cmd::Value& value,
                         int selector = 0, unsigned flags = Cmd::kEditFlags) {
    using Value = typename Cmd::Value;
    if (!item || !Cmd::Applies(*item, selector))
        return EEditResult::kNoTarget;
    return ApplyEdit(
        doc, item, value, [&] { return Cmd::Read(*item, selector); },
        [&](const Value& v) { Cmd::Write(*item, v, selector); },
        [&](const Value& old) -> CUndoCmd* {
            if constexpr (std::is_constructible_v<Cmd, CObjItem*, const Value&, int>)
                return new Cmd(item, old, selector);
            else
                return new Cmd(item, old);
        },
        flags);
}
