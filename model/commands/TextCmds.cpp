/*
 * Undo commands for a text's runs, line spacing and alignment. Each exchange also swaps the
 * element's scale with the one saved at construction, then renders and places the item, so text
 * and scale go back and forth together. The static Read and Write functions give edits access to
 * the same properties, and each Write rebuilds the outline from the changed text.
 */
#include "model/commands/TextCmds.h"

#include "model/commands/PropertyCmd.h"
#include "model/text/TextContent.h"
#include "model/undo/UndoRefresh.h"

#include <utility>

CTextContent* TextOf(const CObjItem& item) {
    return OwnerOf<CTextContent>(item);
}

namespace {

// The text and the element's scale take the saved scale, which takes theirs.
void SwapScale(CObjItem& item, double& scaleX, double& scaleY) {
    if (CElementBase* element = ElementOf(item)) {
        std::swap(element->m_dScaleX, scaleX);
        std::swap(element->m_dScaleY, scaleY);
    }
}

// Without an item or an element both outputs keep the values they came with.
void ReadScale(const CObjItem* item, double& scaleX, double& scaleY) {
    if (const CElementBase* element = item ? ElementOf(*item) : nullptr) {
        scaleX = element->m_dScaleX;
        scaleY = element->m_dScaleY;
    }
}

// After an exchange: the render, with an image the item at the render origin, without one a
// drawable that shows nothing (a text of spaces); then the views updated.
void RenderText(CObjItem* item) {
    if (RenderItem(item))
        PositionItem(item);
    else
        ClearItemImage(item);
    RefreshDocViews();
}

} // namespace

CModifyTextCmd::CModifyTextCmd(CObjItem* target, CTextRunArray savedRuns)
    : CUndoCmd("Undo Modify Text"), m_pTarget(SafeAddRef(target)),
      m_SavedRuns(std::move(savedRuns)) {
    // Captures the scale as it is now, so the command must be constructed before the edit changes
    // it.
    ReadScale(m_pTarget, m_dSavedScaleX, m_dSavedScaleY);
}

CModifyTextCmd::~CModifyTextCmd() {
    SafeRelease(m_pTarget);
}

bool CModifyTextCmd::Applies(const CObjItem& item, int) {
    return TextOf(item) != nullptr;
}

CModifyTextCmd::Value CModifyTextCmd::Read(const CObjItem& item, int) {
    const CTextContent* text = TextOf(item);
    return text ? text->m_Runs : CTextRunArray{};
}

void CModifyTextCmd::Write(CObjItem& item, const Value& runs, int) {
    if (CTextContent* text = TextOf(item)) {
        text->m_Runs.Copy(runs);
        text->RebuildOutline();
    }
}

void CModifyTextCmd::Exchange() {
    if (!m_pTarget || !Applies(*m_pTarget))
        return;
    // Taken before Write replaces the runs, since it becomes the value for the opposite step.
    CTextRunArray current = Read(*m_pTarget);
    Write(*m_pTarget, m_SavedRuns);
    m_SavedRuns = std::move(current);
    // The scale changes before the render, so that the image is drawn with runs and scale of the
    // same state.
    SwapScale(*m_pTarget, m_dSavedScaleX, m_dSavedScaleY);
    RenderText(m_pTarget);
}

void CModifyTextCmd::Undo() {
    Exchange();
    SetName("Redo Modify Text");
}

void CModifyTextCmd::Redo() {
    Exchange();
    SetName("Undo Modify Text");
}

CModifyTextValueCmd::CModifyTextValueCmd(CObjItem* target, int32_t savedValue, std::string undoText)
    : CModifyValueCmd(target, savedValue, std::move(undoText)) {
    // The same rule as for the runs: the scale is captured at construction, ahead of the edit.
    ReadScale(m_pTarget, m_dSavedScaleX, m_dSavedScaleY);
}

bool CModifyTextValueCmd::Applies(const CObjItem& item, int) {
    return TextOf(item) != nullptr;
}

void CModifyTextValueCmd::Exchange() {
    if (!m_pTarget || !Applies(*m_pTarget))
        return;
    // The qualified name bypasses virtual dispatch. A plain Undo() would reach the derived
    // override, which calls Exchange again and would recurse without end.
    CModifyValueCmd::Undo();
    SwapScale(*m_pTarget, m_dSavedScaleX, m_dSavedScaleY);
    RenderText(m_pTarget);
}

CModifyLineSpacingCmd::CModifyLineSpacingCmd(CObjItem* target, int32_t savedSpacing)
    : CModifyTextValueCmd(target, savedSpacing, "Undo Modify Line Spacing") {}

void CModifyLineSpacingCmd::Undo() {
    Exchange();
    // Set after the exchange, so that this text is the one that stays. It changes even when the
    // item has no text and nothing was exchanged.
    SetName("Redo Modify Line Spacing");
}

void CModifyLineSpacingCmd::Redo() {
    Exchange();
    SetName("Undo Modify Line Spacing");
}

CModifyLineSpacingCmd::Value CModifyLineSpacingCmd::Read(const CObjItem& item, int) {
    const CTextContent* text = TextOf(item);
    // An item without text reads as 0, which is not distinguishable from a real spacing of 0;
    // Applies tells the two apart.
    return text ? text->m_nLineSpacing : 0;
}

void CModifyLineSpacingCmd::Write(CObjItem& item, const Value& spacing, int) {
    if (CTextContent* text = TextOf(item)) {
        text->m_nLineSpacing = spacing;
        // The outline must follow the new spacing before anything renders it; rendering is left to
        // the caller.
        text->RebuildOutline();
    }
}

CAlignTextCmd::CAlignTextCmd(CObjItem* target, int32_t savedAlignment)
    : CModifyTextValueCmd(target, savedAlignment, "Undo Align Text") {}

void CAlignTextCmd::Undo() {
    Exchange();
    SetName("Redo Align Text");
}

void CAlignTextCmd::Redo() {
    Exchange();
    SetName("Undo Align Text");
}

CAlignTextCmd::Value CAlignTextCmd::Read(const CObjItem& item, int) {
    const CTextContent* text = TextOf(item);
    // Left alignment stands in when the item has no text.
    return text ? text->m_nAlignment : TA_LEFT;
}

void CAlignTextCmd::Write(CObjItem& item, const Value& alignment, int) {
    if (CTextContent* text = TextOf(item)) {
        text->m_nAlignment = alignment;
        text->RebuildOutline();
    }
}
