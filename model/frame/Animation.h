// CAnimation: the frame container: the banner size, the frames in display order and the
// settings of the GIF and JPEG exports. The document derives from it; the importers use
// free-standing ones.
#pragma once

#include "model/frame/AnimFrame.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CRenderTally;

class CAnimation {
public:
    CAnimation() = default;
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;
    // Releases every frame. The application's JPEG background colour is left alone: it belongs
    // to the document, whose own reset restores it.
    virtual ~CAnimation();

    // Appends the frame with a reference.
    void AddFrame(CAnimFrame* frame);
    // Inserts the frame with a reference before index (count appends). Throws
    // std::invalid_argument for an index outside 0..count.
    void InsertFrameAt(int index, CAnimFrame* frame);
    // Index of the frame, -1 when absent.
    int FindFrame(const CAnimFrame* frame) const;
    // Makes room for count frames in all, so that adding up to that many cannot fail.
    void ReserveFrames(int count);
    // Releases the frame at index and closes the gap. Throws std::invalid_argument for an
    // index outside 0..count - 1.
    void RemoveFrameAt(int index);
    void ReverseFrames();
    // Releases every frame and frees the array; the size, the import index and kind and every
    // export setting return to their defaults. The import colour stays.
    void RemoveAll();
    // Exchanges the frames, the size, the import fields and every export setting with the other
    // container.
    void SwapContents(CAnimation& other) noexcept;

    int GetFrameCount() const { return static_cast<int>(m_Frames.size()); }
    // Frame index (0 is the first); the index must lie within 0..count - 1.
    CAnimFrame* GetFrame(int index) const { return m_Frames.at(size_t(index)); }
    const std::vector<CAnimFrame*>& GetFrames() const { return m_Frames; }

    // The running total of the frames' renders (RenderTally.h); null unless the container keeps
    // one (the document does).
    CRenderTally* GetRenderTally() const { return m_pTally.get(); }

    // The image library's kind of a loaded animation, kept as 0, 1 or 2 (any other value).
    void SetImportKind(int32_t kind) { m_nImportKind = kind == 0 || kind == 1 ? kind : 2; }
    int32_t GetImportKind() const { return m_nImportKind; }

    int32_t m_nWidth = 0; // banner size in pixels
    int32_t m_nHeight = 0;
    int32_t m_nImportTransparentIndex = 0;
    COLORREF m_crImportColor = 0xFFFFFF;

protected:
    // From now on the frames are counted in a running total (the document's limits).
    void KeepRenderTally();

private:
    std::unique_ptr<CRenderTally> m_pTally;
    int32_t m_nImportKind = 0;
    std::vector<CAnimFrame*> m_Frames; // one counted reference each

public:
    int32_t m_bLoopForever = 1;
    int32_t m_nLoopCount = 1; // used when not looping forever
    int32_t m_nColors = 256;  // 2..256
    int32_t m_nDither = 0;    // 0 on, -1 off
    int32_t m_nIntensity = 100;
    COLORREF m_crMatte = 0xFFFFFF;
    int32_t m_bOldBrowser = 1; // restrict the frame optimisation for old browsers
    int32_t m_nJpegQuality = 90;

private:
    void ResetSettings();
};
