// Duplicating a frame, and giving content-less drawables an image element.

#include "model/frame/AnimFrame.h"
#include "model/object/ContentKinds.h"
#include "model/object/DibObject.h"

CAnimFrame* CAnimFrame::Duplicate() const {
    CAnimFrame* copy = new CAnimFrame;
    copy->m_byControl = m_byControl;
    copy->m_byTransparentIndex = m_byTransparentIndex;
    copy->m_wDelay = m_wDelay;
    copy->m_dwReserved = m_dwReserved;
    copy->m_byDescriptor = m_byDescriptor;
    try {
        for (const CObjItem* item : m_ObjList) {
            CObjItem* itemCopy = new CObjItem(*item);
            copy->m_ObjList.AddTail(itemCopy);
            if (const CDibObject* object = item->GetObject()) {
                CDibObject* objectCopy = new CDibObject(*object);
                // The copy drops its shared reference to the source's drawable.
                itemCopy->SetObject(objectCopy);
                objectCopy->m_strName = "Copy of " + object->m_strName;
            }
        }
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}

void CAnimFrame::MakeImageElements() {
    for (CObjItem* item : m_ObjList) {
        CDibObject* object = item->GetObject();
        if (!object || object->GetContent())
            continue;
        CElementBase* element = NewImageElement(object->GetBitmap(), item->m_nX, item->m_nY);
        if (!element)
            continue;
        // The drawable's image and the element's are one block from now on, owned by the
        // element.
        object->m_nKind = CDibObject::kImage;
        object->SetContent(element);
        object->GetDefaultName();
    }
}
