// CElementDrag: a drag of one of an object's handles, or of its rotation handle. The element's
// outline, scale and rotation are kept at the first movement and every movement applies the
// whole drag from there, never step by step. The end records one undo command and renders the
// object; a result too large to keep, or one that renders nothing (a side dragged to zero),
// puts the element back as it was instead.
#pragma once

#include <string>

class CElementBase;
class CObjItem;
class CPathGear;
class CVantoraDoc;

class CElementDrag {
public:
    // The item's content is dragged by the handle (an index of its outline's handles, or the
    // rotation handle).
    CElementDrag(CObjItem* item, int handle);
    CElementDrag(const CElementDrag&) = delete;
    CElementDrag& operator=(const CElementDrag&) = delete;
    ~CElementDrag();

    CObjItem* GetItem() const { return m_pItem; }
    int GetHandle() const { return m_nHandle; }
    // The item's content element; null without one.
    CElementBase* GetElement() const;
    // A movement has been applied since the start.
    bool HasMoved() const { return m_pSaved != nullptr; }

    // The handle to the banner point: the start state, then the handle's operation (the
    // rotation handle turns the element towards the point).
    void DragTo(double x, double y);
    // The start state again; nothing before the first movement.
    void Restore();
    // Ends the drag: after a movement, one command pushed (the rotation command for the rotation
    // handle, else the outline's own geometry command), the modified flag set, the object
    // rendered and placed at its render origin; true. False when it did not move, or when the
    // element was put back (*refusal then holds the message if it was too large).
    bool Finish(CVantoraDoc& doc, std::string* refusal = nullptr);

private:
    CObjItem* m_pItem; // one counted reference
    int m_nHandle;
    CPathGear* m_pSaved = nullptr; // the outline at the first movement; one counted reference
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dRotation = 0.0;
};
