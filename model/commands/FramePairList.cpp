/*
 * Keeps the references of the pair list balanced: Append takes one on the item and one on the
 * frame, and ReleaseAll gives both back. The pairs are raw pointers, so copying the underlying
 * list counts nothing and Copy has to add the references itself.
 */
#include "model/commands/FramePairList.h"

#include "model/frame/AnimFrame.h"

void CFramePairList::Append(CObjItem* item, CAnimFrame* frame) {
    item->AddRef();
    frame->AddRef();
    m_Pairs.emplace_back(item, frame);
}

void CFramePairList::AddFrameItems(CAnimFrame* frame) {
    if (!frame)
        return;
    // A frame with three items is referenced three times; a frame without items leaves no pair and
    // so no trace in the list.
    for (CObjItem* item : frame->m_ObjList)
        Append(item, frame);
}

void CFramePairList::Copy(const CFramePairList& other) {
    if (&other == this)
        return;
    // The other's pairs are referenced before the own ones go, so shared records stay alive.
    std::list<Pair> copy(other.m_Pairs);
    for (const Pair& pair : copy) {
        pair.first->AddRef();
        pair.second->AddRef();
    }
    ReleaseAll();
    // ReleaseAll has emptied the member, so the local list ends up empty and drops no reference.
    m_Pairs.swap(copy);
}

void CFramePairList::ReleaseAll() {
    std::list<Pair> old;
    old.swap(m_Pairs);
    for (const Pair& pair : old) {
        pair.first->Release();
        pair.second->Release();
    }
}
