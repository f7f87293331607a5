/*
 * Collects the distinct drawables of all frames, then rebuilds each frame's list from that
 * collection.
 */
#include "animation/import/UnifyFrameObjects.h"

#include "model/frame/Animation.h"

// Collecting must finish before any list is rebuilt. Frames holding A, B and C, B both end up as
// A, B, C.
void UnifyFrameObjects(CAnimation& animation) {
    // The first item of each drawable, in order of appearance.
    CObjItemList first;
    for (CAnimFrame* frame : animation.GetFrames())
        for (CObjItem* item : frame->m_ObjList)
            if (first.FindByObject(item->GetObject()) == first.end())
                first.AddTail(item);

    for (CAnimFrame* frame : animation.GetFrames()) {
        CObjItemList own;
        own.Copy(frame->m_ObjList);
        frame->m_ObjList.ReleaseAll();
        for (CObjItem* item : first) {
            auto mine = own.FindByObject(item->GetObject());
            frame->m_ObjList.AddTail(new CObjItem(mine != own.end() ? **mine : *item));
        }
    }
}
