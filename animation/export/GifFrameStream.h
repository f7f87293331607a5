// The frames of one animated-GIF export, rendered from the document in order a few at a time, so
// that no pass over them holds more than a handful whatever the frame count: one pass counts
// their colours into the palette, the others map them to it and hand each on. Every pass renders
// the frames again (an only frame is rendered once and kept).
#pragma once

#include "animation/export/GifFrameEntry.h"

#include <functional>
#include <memory>

class CAnimation;
class CObjItem;
class CQelObjProgress;
class CQelQColorQuantizer;
class CStatusProgressSink;

// The palette of an export: the quantiser that built it and what the file needs of it.
struct GifPaletteFacts {
    std::unique_ptr<CQelQColorQuantizer> quantizer;
    int leafs = 0;       // colours of the palette
    int transIndex = -1; // the slot after the colours, or -1 without a transparent index
    int paletteSize = 0; // the file's palette size
};

class CGifFrameStream {
public:
    // Receives each frame's entry in frame order, on a thread beside the calling one (it may
    // touch the images alone: neither the document nor the display); false stops the pass.
    using Take = std::function<bool(GifFrameEntry&& entry)>;
    // Called on the calling thread once frame i is through the pass; false stops it.
    using Step = std::function<bool(size_t i)>;

    CGifFrameStream(const CAnimation& animation, CObjItem* background);
    ~CGifFrameStream();

    size_t Count() const { return m_count; }

    // The entry of frame i: the frame with the background item at the banner size and cropped
    // to its opaque pixels, with its delay. rows (may be null) is stepped as it renders. FALSE
    // when it cannot be rendered.
    BOOL Render(size_t i, GifFrameEntry& entry, CStatusProgressSink* rows);

    // An only frame that the caller rendered, used by the passes in place of rendering it again.
    void KeepOnly(GifFrameEntry&& entry) { m_only = std::move(entry); }

    // One palette of at most colours entries for every frame (a slot is kept for the transparent
    // index when there are several frames or the only one has a mask), each frame's colours
    // counted with its predecessor at hand; pick (may be null) counts the rows. FALSE when a
    // frame cannot be rendered.
    BOOL BuildPalette(int colours, GifPaletteFacts& facts, CQelObjProgress* pick, const Step& step);

    // Every frame mapped to the palette (its colour image becomes the palette image), a few at a
    // time on the processor's cores, anchored at its place on the banner and handed the frame
    // before it, then handed to take in order, and after called for it. dither is the
    // container's setting (0 dithers with intensity 0..100, -1 does not); rows (may be null)
    // counts the rows mapped. FALSE when a frame cannot be rendered or mapped, or take or after
    // refuses one.
    BOOL MapFrames(CQelQColorQuantizer& quantizer, int dither, int intensity, CQelObjProgress* rows,
                   const Take& take, const Step& after);

private:
    struct Chunk;
    struct Earlier;

    // The chunk of frames from first on, rendered. FALSE when a frame cannot be rendered.
    BOOL RenderChunk(size_t first, Chunk& chunk);
    using ChunkStep = std::function<BOOL(Chunk&)>;
    // Every chunk in order through four steps: work on a thread beside the calling one, then
    // keep on the calling thread (before the next chunk's work starts), then take on another
    // thread (the takes one after another), then after on the calling thread. FALSE as soon as a
    // frame cannot be rendered or a step returns FALSE.
    BOOL ForChunks(const ChunkStep& work, const ChunkStep& keep, const ChunkStep& take,
                   const ChunkStep& after);

    const CAnimation& m_animation;
    CObjItem* m_pBackground;
    size_t m_count = 0;
    COLORREF m_crMatte = 0;
    COLORREF m_crTransparent = 0;
    GifFrameEntry m_only; // the only frame, kept between the passes
};
