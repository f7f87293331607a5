/*
 * Applies a handle drag to a live element and makes one undo command of it at the end. The first
 * movement saves the start state; each movement returns to it and then applies the whole drag, so
 * rounding errors do not add up. Finish needs that saved state: it passes it to the command or
 * restores it, then drops it, so the object can serve another drag.
 */
#include "model/edit/ElementDrag.h"

#include "model/commands/DimensionCmds.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ElementBase.h"
#include "model/limits/DocLimitChecks.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGear.h"
#include "model/undo/UndoRefresh.h"

CElementDrag::CElementDrag(CObjItem* item, int handle)
    : m_pItem(SafeAddRef(item)), m_nHandle(handle) {}

CElementDrag::~CElementDrag() {
    SafeRelease(m_pSaved);
    SafeRelease(m_pItem);
}

CElementBase* CElementDrag::GetElement() const {
    CDibObject* object = m_pItem ? m_pItem->GetObject() : nullptr;
    return object ? object->GetContent() : nullptr;
}

void CElementDrag::DragTo(double x, double y) {
    CElementBase* element = GetElement();
    CPathGear* outline = element ? element->GetPathGear() : nullptr;
    if (!outline)
        return;
    if (!m_pSaved) {
        m_pSaved = SafeAddRef(outline->Clone());
        m_dScaleX = element->m_dScaleX;
        m_dScaleY = element->m_dScaleY;
        m_dRotation = element->m_dRotation;
    }
    Restore();
    if (m_nHandle == kRotateHandle)
        element->RotateToPoint(x, y);
    else
        element->SetHandle(m_nHandle, &x, &y);
}

void CElementDrag::Restore() {
    CElementBase* element = GetElement();
    CPathGear* outline = element ? element->GetPathGear() : nullptr;
    if (!outline || !m_pSaved)
        return;
    // Copied into the element's own outline, so the saved one stays untouched for the next
    // movement.
    outline->CopyFrom(*m_pSaved);
    element->SetRotation(m_dRotation);
    element->m_dScaleX = m_dScaleX;
    element->m_dScaleY = m_dScaleY;
}

bool CElementDrag::Finish(CVantoraDoc& doc, std::string* refusal) {
    CElementBase* element = GetElement();
    if (!m_pSaved || !element)
        return false;
    // The limit is asked before Render, so no image is made for a result that is too large.
    const ELimit limit = CheckObjectRender(doc, *m_pItem);
    BITMAPINFOHEADER* image = limit == ELimit::kNone ? element->Render() : nullptr;
    if (!image) {
        Restore();
        SafeRelease(m_pSaved);
        if (refusal)
            *refusal = DescribeLimit(limit);
        return false;
    }
    // The element already holds the dragged state, so the commands are given the start values.
    // This must come before m_pSaved is released below.
    CUndoCmd* command = m_nHandle == kRotateHandle
                            ? new CRotateObjCmd(m_pItem, m_dRotation)
                            : m_pSaved->CreateEditCmd(m_pItem, &m_dScaleX, &m_dScaleY);
    doc.m_UndoManager.AddCommand(command);
    doc.SetModifiedFlag(TRUE);
    m_pItem->GetObject()->SetBitmap(image, TRUE);
    SafeRelease(m_pSaved);
    PositionItem(m_pItem);
    return true;
}
