// CObjItemList: a frame's object items or its selection, each element holding a counted
// reference.
#pragma once

#include "model/object/ObjItem.h"
#include "model/object/RefList.h"

class CObjItemList : public TRefList<CObjItem> {
public:
    // Node of the first item showing that drawable; end() when none.
    Node FindByObject(const CDibObject* object) {
        for (Node node = begin(); node != end(); ++node)
            if ((*node)->GetObject() == object)
                return node;
        return end();
    }
};
