// The running total of the pixels a document's renders count (ObjectLimits.h says what one
// counts), kept up to date as frames, items and drawables join and leave it and as drawables
// change, so that a limit check costs the same at any size of document.
//
// The document owns its tally; its frames, the items of those frames and their drawables carry
// links that say how many times each tally counts them (an item listed twice counts twice, a
// drawable shown by three items of the document three times). A drawable's count is taken when
// it first joins and again whenever its render or its content changes (SetBitmap, SetContent)
// and when its outline is moved: every edit renders the object again, so the count follows it.
//
// The total is kept exactly, in fixed point, so that it equals a full recount whatever the
// order of the edits.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

class CAnimFrame;
class CDibObject;
class CObjItem;
class CRenderTally;

// How many times each tally counts a record; the record holds it.
class CTallyLinks {
public:
    // Times the tally counts the record; 0 when it does not.
    int CountIn(const CRenderTally* tally) const;
    // Adds n (negative to take away) to the tally's count; a count that reaches 0 is dropped.
    void Add(CRenderTally* tally, int n);
    bool IsEmpty() const { return !m_pFirst; }
    template <class Visit> void ForEach(Visit visit) const {
        if (m_pFirst)
            visit(m_pFirst, m_nFirst);
        for (const auto& [tally, count] : m_More)
            visit(tally, count);
    }

private:
    // Almost every record is counted by one tally at most: that one needs no allocation.
    CRenderTally* m_pFirst = nullptr;
    int m_nFirst = 0;
    std::vector<std::pair<CRenderTally*, int>> m_More;
};

// A sum of pixel counts, each taken in units of 2^-32 pixel, without rounding between them.
class CPixelSum {
public:
    // The count in the sum's units (the same count always gives the same units).
    static int64_t Units(double pixels);
    void Add(int64_t units, int64_t times);
    double InPixels() const;
    bool operator==(const CPixelSum&) const = default;

private:
    uint64_t m_nLow = 0; // two's complement over 128 bits
    uint64_t m_nHigh = 0;
};

class CRenderTally {
public:
    CRenderTally() = default;
    CRenderTally(const CRenderTally&) = delete;
    CRenderTally& operator=(const CRenderTally&) = delete;
    // Every frame and item must have left by then.
    ~CRenderTally() = default;

    // The frame (and each item it lists, with its drawable) joins the count n times, or leaves
    // it for a negative n.
    void CountFrame(CAnimFrame& frame, int n);
    // The same for one item.
    void CountItem(CObjItem& item, int n);
    // An item's drawable changes (or its list changes): called by the item and the frame.
    void CountDrawable(CDibObject* drawable, int n);

    // The drawable's count may have changed: every tally that counts it takes the new one.
    // Drawables of one document may be recounted on several threads at once (the renders that
    // end an open), each drawable on one thread.
    static void Recount(CDibObject& drawable);

    // The pixels of every counted render, each as often as it is counted.
    const CPixelSum& GetTotal() const { return m_Total; }
    // The drawable's count as the tallies hold it, in the sum's units.
    static int64_t CountedUnits(const CDibObject& drawable);
    // Times the item (the drawable) is counted here.
    int CountOf(const CObjItem& item) const;
    int CountOf(const CDibObject& drawable) const;

private:
    std::mutex m_TotalLock; // held by Recount
    CPixelSum m_Total;
};

// The pixels the drawable's render counts toward a document's total: 0 when it passes a limit
// of its own (it is refused by that).
double DrawablePixels(const CDibObject& drawable);
