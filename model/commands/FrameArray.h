// CFrameArray: frames kept by a command, one counted reference each, and the exchanges of such
// an array with the document's frame array or with the frames list's selection. An exchange
// moves the frames without changing any count.
#pragma once

#include <vector>

class CAnimation;
class CAnimFrame;
class CAnimFrameList;

class CFrameArray {
public:
    CFrameArray() = default;
    CFrameArray(const CFrameArray&) = delete;
    CFrameArray& operator=(const CFrameArray&) = delete;
    ~CFrameArray() { ReleaseAll(); }

    // Appends the frame with a reference; null is not stored.
    void Add(CAnimFrame* frame);
    void ReleaseAll();

    int GetCount() const { return static_cast<int>(m_Frames.size()); }
    bool IsEmpty() const { return m_Frames.empty(); }
    const std::vector<CAnimFrame*>& GetFrames() const { return m_Frames; }

    // The container's frames and this array's change places.
    void ExchangeWith(CAnimation& animation);
    // The list's frames and this array's change places.
    void ExchangeWith(CAnimFrameList& list);

private:
    std::vector<CAnimFrame*> m_Frames;
};

// The container's frame array becomes the given frames in that order, the references moving
// with them (frames in both keep theirs).
void ReplaceFrameArray(CAnimation& animation, const std::vector<CAnimFrame*>& frames);
