// CFramePairList: (object item, frame) pairs, each pair holding a counted reference to both; it
// remembers which frame held which items, so that a command can give every frame its items back.
#pragma once

#include <list>
#include <utility>

class CAnimFrame;
class CObjItem;

class CFramePairList {
public:
    using Pair = std::pair<CObjItem*, CAnimFrame*>;

    CFramePairList() = default;
    CFramePairList(const CFramePairList&) = delete;
    CFramePairList& operator=(const CFramePairList&) = delete;
    ~CFramePairList() { ReleaseAll(); }

    // A pair for every item of the frame's item list, in order.
    void AddFrameItems(CAnimFrame* frame);
    // Releases the own pairs, then takes every pair of the other list.
    void Copy(const CFramePairList& other);
    // Releases both references of every pair and empties the list.
    void ReleaseAll();

    int GetCount() const { return static_cast<int>(m_Pairs.size()); }
    auto begin() const { return m_Pairs.begin(); }
    auto end() const { return m_Pairs.end(); }

private:
    void Append(CObjItem* item, CAnimFrame* frame);

    std::list<Pair> m_Pairs;
};
