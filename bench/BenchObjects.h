// Objects the frame benchmarks put on their banners.
#pragma once

#include "model/element/ElementBase.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

// Adds the element's render as a drawable on top of the frame: a shape at its render origin,
// an image at (x, y).
inline void AddObject(CAnimFrame& frame, CElementBase* element, int kind, int shadowStyle,
                      int x = 0, int y = 0) {
    auto* object = new CDibObject(kind);
    object->m_nShadowStyle = shadowStyle;
    object->SetContent(element);
    object->SetBitmap(element->Render());
    auto* item = new CObjItem;
    item->SetObject(object);
    POINT origin{x, y};
    if (kind == CDibObject::kShape)
        element->GetRenderOrigin(&origin);
    item->m_nX = origin.x;
    item->m_nY = origin.y;
    frame.m_ObjList.AddTail(item);
}
