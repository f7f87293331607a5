/*
 * Reads and writes animated cursors, which are RIFF files of form ACON holding one icon or cursor
 * file per frame. Loading first walks the chunks into an AniChunks whose spans point into the
 * caller's data, then settles the order of steps, decodes the frames in use and builds one block
 * per step. Saving encodes each block as a frame, gathers the frames in a buffer and then writes
 * the chunks around them. Delays are converted between jiffies (1/60 s) in the file and 1/100 s in
 * the blocks.
 */
#include "qel/imageio/codecs/AniCodec.h"

#include "qel/imageio/codecs/IconCodec.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/formats/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace QelImageIO {

namespace {

using QelFormats::ByteReader;
using QelFormats::PutLE;

constexpr DWORD kAnihSize = 36;
constexpr DWORD kFlagIcon = 1; // frames are icon or cursor files

bool IsTag(const BYTE* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct AniHeader {
    DWORD frames = 0, steps = 0, rate = 0, flags = 0;
};

struct Span {
    const BYTE* data;
    size_t size;
};

// What the chunks of the file hold; every chunk must lie inside its parent.
struct AniChunks {
    bool hasHeader = false;
    AniHeader header;
    std::vector<DWORD> rates, sequence;
    std::vector<Span> frames;
};

// Replaces what an earlier chunk of the same kind left in out. A tail shorter than 4 bytes is
// dropped, so 10 bytes give two values.
void ReadDwords(const BYTE* p, size_t bytes, std::vector<DWORD>& out) {
    out.clear();
    for (size_t i = 0; i + 4 <= bytes; i += 4)
        out.push_back(DecodeLE<DWORD>(p + i));
}

// Called for the top level and once more for each "fram" list. Inside such a list only "icon"
// chunks are gathered and nothing recurses, so nesting goes no deeper than that. Unknown chunks
// are skipped, as are fewer than 8 bytes left at the end.
QELRESULT WalkChunks(const BYTE* data, size_t size, AniChunks& chunks, bool inFrameList) {
    ByteReader in(data, size);
    while (in.Remaining() >= 8) {
        const BYTE* id = nullptr;
        DWORD length = 0;
        in.Take(4, id);
        in.LE(length);
        const BYTE* body = nullptr;
        if (!in.Take(length, body))
            return QEL_E_BADFORMAT;
        if (length & 1)
            in.Skip(1); // pad byte; may be missing after the last chunk
        if (inFrameList) {
            if (IsTag(id, "icon")) {
                if (chunks.frames.size() >= kMaxBlocks)
                    return QEL_E_TOOLARGE;
                chunks.frames.push_back(Span{body, length});
            }
            continue;
        }
        if (IsTag(id, "anih")) {
            if (length < kAnihSize)
                return QEL_E_BADFORMAT;
            chunks.hasHeader = true;
            // The first four bytes, the header's own size field, are not read. The offsets match
            // the layout SaveAni writes.
            chunks.header.frames = DecodeLE<DWORD>(body + 4);
            chunks.header.steps = DecodeLE<DWORD>(body + 8);
            chunks.header.rate = DecodeLE<DWORD>(body + 28);
            chunks.header.flags = DecodeLE<DWORD>(body + 32);
        } else if (IsTag(id, "rate")) {
            ReadDwords(body, length, chunks.rates);
        } else if (IsTag(id, "seq ")) {
            ReadDwords(body, length, chunks.sequence);
        } else if (IsTag(id, "LIST") && length >= 4 && IsTag(body, "fram")) {
            const QELRESULT r = WalkChunks(body + 4, length - 4, chunks, true);
            if (r != QEL_OK)
                return r;
        }
    }
    return QEL_OK;
}

} // namespace

// Rounds to the nearest 1/100 s: 10 jiffies give (1000 + 30) / 60 = 17. The product is taken in 64
// bits and clamped, since the largest jiffy counts convert to more than a DWORD holds.
DWORD JiffiesToDelay(DWORD jiffies) {
    return static_cast<DWORD>(std::min<uint64_t>((uint64_t(jiffies) * 100 + 30) / 60, 0xFFFFFFFFu));
}

// Rounds to the nearest jiffy, so a delay of 17 gives (1020 + 50) / 100 = 10. A delay of 0 becomes
// 1 jiffy.
DWORD DelayToJiffies(DWORD delay) {
    return std::max<DWORD>(1, static_cast<DWORD>((uint64_t(delay) * 60 + 50) / 100));
}

QELRESULT LoadAni(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    ByteReader in(data, size);
    const BYTE* tag = nullptr;
    const BYTE* form = nullptr;
    DWORD riffSize = 0;
    if (!in.Take(4, tag) || !IsTag(tag, "RIFF") || !in.LE(riffSize) || !in.Take(4, form) ||
        !IsTag(form, "ACON"))
        return QEL_E_BADFORMAT;
    // The RIFF length includes the 4-byte form type already taken, hence the - 4. Bytes after that
    // length are ignored.
    if (riffSize < 4 || riffSize - 4 > in.Remaining())
        return QEL_E_BADFORMAT;
    AniChunks chunks;
    QELRESULT r = WalkChunks(in.Here(), riffSize - 4, chunks, false);
    if (r != QEL_OK)
        return r;
    if (!chunks.hasHeader || chunks.frames.empty())
        return QEL_E_BADFORMAT;
    if (!(chunks.header.flags & kFlagIcon))
        return QEL_E_UNSUPPORTED; // raw bitmap frames

    // The steps: the sequence when there is one, else every frame once.
    std::vector<DWORD> steps = chunks.sequence;
    if (steps.empty()) {
        for (DWORD i = 0; i < chunks.frames.size(); ++i)
            steps.push_back(i);
    }
    // The header's step count can only shorten the list; a larger one adds nothing.
    if (chunks.header.steps > 0 && chunks.header.steps < steps.size())
        steps.resize(chunks.header.steps);
    if (steps.size() > kMaxBlocks)
        return QEL_E_TOOLARGE;
    // Records the last step that shows each frame; SIZE_MAX marks a frame no step uses. This
    // decides below which frames are decoded and when their DIBs can be handed over.
    std::vector<size_t> lastUse(chunks.frames.size(), SIZE_MAX);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] >= chunks.frames.size())
            return QEL_E_BADFORMAT;
        lastUse[steps[i]] = i;
    }

    std::vector<IconImage> frames(chunks.frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // A damaged frame that no step uses therefore doesn't fail the load.
        if (lastUse[i] == SIZE_MAX)
            continue; // never shown
        ctx.Progress().SetSpan(double(i) / frames.size(), double(i + 1) / frames.size());
        r = DecodeIconFile(chunks.frames[i].data, chunks.frames[i].size, ctx, frames[i]);
        if (r != QEL_OK)
            return r;
    }

    CBlockChain chain(pack);
    for (size_t i = 0; i < steps.size(); ++i) {
        IconImage& frame = frames[steps[i]];
        DibPtr colour, mask;
        // Each block needs DIBs of its own, so a repeated frame is copied until its last step,
        // which takes the decoded originals. For steps 0, 1, 0 the first copies frame 0, the
        // second takes frame 1 and the third takes frame 0.
        if (lastUse[steps[i]] == i) {
            colour = std::move(frame.colour);
            mask = std::move(frame.mask);
        } else {
            colour = ctx.Copy(frame.colour.get(), r);
            if (!colour)
                return r;
            if (frame.mask && !(mask = ctx.Copy(frame.mask.get(), r)))
                return r;
        }
        CQelSubImageBlock* block = chain.Next();
        block->m_pDib = colour.release();
        block->m_pMask = mask.release();
        // Steps beyond the end of the "rate" chunk fall back to the header's rate.
        const DWORD rate = i < chunks.rates.size() ? chunks.rates[i] : chunks.header.rate;
        block->m_dwDelay = JiffiesToDelay(rate);
    }
    // Its DIBs have been moved out by now, but the hot spot values are still there.
    const IconImage& first = frames[steps[0]];
    pack.m_nWidth = pack.m_pDib->biWidth;
    pack.m_nHeight = pack.m_pDib->biHeight;
    pack.m_nFrameCount = static_cast<LONG>(chain.Count());
    pack.m_nKind = chain.Count() > 1 ? 1 : 0;
    pack.m_crBackground = kNoBackground;
    pack.m_dwOption = DWORD(first.hotX) | (DWORD(first.hotY) << 16);
    return QEL_OK;
}

QELRESULT SaveAni(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress) {
    std::vector<const CQelSubImageBlock*> blocks;
    for (const CQelSubImageBlock* block = &pack; block; block = block->m_pNext) {
        // Also ends the walk if the chain loops back on itself.
        if (blocks.size() >= kMaxBlocks)
            return QEL_E_TOOLARGE;
        blocks.push_back(block);
    }
    std::vector<BYTE> frames; // the "fram" list's chunks
    std::vector<BYTE> icon;
    for (size_t i = 0; i < blocks.size(); ++i) {
        progress.SetSpan(double(i) / blocks.size(), double(i + 1) / blocks.size());
        icon.clear();
        const QELRESULT r = EncodeIconFile(blocks[i]->m_pDib, blocks[i]->m_pMask, true,
                                           blocks[i]->m_nLeft, blocks[i]->m_nTop, icon, progress);
        if (r != QEL_OK)
            return r;
        // Chunk lengths are 32-bit fields, so the frame data is stopped short of 4 GiB with some
        // room left over.
        if (frames.size() + icon.size() > 0xFFFF0000u)
            return QEL_E_TOOLARGE;
        frames.insert(frames.end(), {'i', 'c', 'o', 'n'});
        PutLE<DWORD>(frames, static_cast<DWORD>(icon.size()));
        frames.insert(frames.end(), icon.begin(), icon.end());
        // RIFF chunks start on even offsets. The pad byte is not part of the length written above,
        // and WalkChunks skips it on reading.
        if (icon.size() & 1)
            frames.push_back(0);
    }
    const DWORD count = static_cast<DWORD>(blocks.size());
    out.clear();
    out.insert(out.end(), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'C', 'O', 'N'});
    out.insert(out.end(), {'a', 'n', 'i', 'h'});
    PutLE<DWORD>(out, kAnihSize);
    // The same number twice: first the chunk's length, then the size field that opens the header
    // itself.
    PutLE<DWORD>(out, kAnihSize);
    PutLE<DWORD>(out, count); // frames
    PutLE<DWORD>(out, count); // steps
    for (int i = 0; i < 4; ++i)
        PutLE<DWORD>(out, 0); // width, height, bit count, planes: taken from each frame
    // The default rate; LoadAni prefers the per-step values in the "rate" chunk that follows.
    PutLE<DWORD>(out, DelayToJiffies(blocks[0]->m_dwDelay));
    PutLE<DWORD>(out, kFlagIcon);
    out.insert(out.end(), {'r', 'a', 't', 'e'});
    PutLE<DWORD>(out, count * 4);
    for (const CQelSubImageBlock* block : blocks)
        PutLE<DWORD>(out, DelayToJiffies(block->m_dwDelay));
    out.insert(out.end(), {'L', 'I', 'S', 'T'});
    // The + 4 covers the "fram" tag. No "seq " chunk is written, so the frames play once each in
    // stored order.
    PutLE<DWORD>(out, static_cast<DWORD>(frames.size() + 4));
    out.insert(out.end(), {'f', 'r', 'a', 'm'});
    out.insert(out.end(), frames.begin(), frames.end());
    // Fills in the length left as zeros at offset 4, now that the total is known; it excludes the
    // "RIFF" tag and the length field itself.
    EncodeLE<DWORD>(static_cast<DWORD>(out.size() - 8), out.data() + 4);
    return QEL_OK;
}

} // namespace QelImageIO
