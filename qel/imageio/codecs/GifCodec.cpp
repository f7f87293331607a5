/*
 * Moves GIF images between memory and a chain of image blocks. LoadGif walks the records giflib
 * finds, remembers the latest graphic control and has ReadFrame decode each image into its block
 * with it. The memory source is shared with giflib, so its position tells where the compressed
 * data starts and how far decoding has come; checks on the byte before it must run right after the
 * image descriptor was read. SaveGif checks the whole chain and settles screen and palette size
 * before CGifEncoder writes, in the order Begin, Write, End.
 */
#include "qel/imageio/codecs/GifCodec.h"

#include "qel/imageio/QelGifCoding.h"
#include "qel/imageio/codecs/GifEncoder.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/detail/RowStage.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace QelImageIO {

namespace {

// The cursor giflib reads through. pos stays at or below size, which the subtraction in
// ReadFromMemory relies on.
struct MemorySource {
    const BYTE* data;
    size_t size;
    size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* src = static_cast<MemorySource*>(gif->UserData);
    // A negative length counts as zero, and a request past the end is cut short, which giflib
    // takes as a failed read.
    const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), src->size - src->pos);
    if (n == 0)
        return 0;
    std::memcpy(buffer, src->data + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

// Closes the decoder on every way out of LoadGif. The close error is dropped, since the result is
// settled by then.
struct DecoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// What the graphic control extension before an image says about it.
struct GraphicControl {
    bool present = false;
    BYTE packed = 0;
    WORD delay = 0;
    BYTE transparent = 0;
    bool HasTransparency() const { return present && (packed & 1); }
};

// Rebuilds the descriptor's packed byte from giflib's fields: 0x40 interlaced, 0x80 local table,
// 0x20 sorted, low three bits the table depth minus 1. An interlaced frame with an unsorted local
// table of 16 colours gives 0xC3.
BYTE DescriptorByte(const GifImageDesc& desc) {
    BYTE packed = desc.Interlace ? 0x40 : 0;
    if (desc.ColorMap) {
        packed |= 0x80 | ((desc.ColorMap->BitsPerPixel - 1) & 7);
        if (desc.ColorMap->SortFlag)
            packed |= 0x20;
    }
    return packed;
}

// Bytes of the data sub-blocks from pos on, as far as the file goes.
uint64_t SubBlockBytes(const MemorySource& src, size_t pos) {
    uint64_t total = 0;
    while (pos < src.size && src.data[pos] != 0) {
        const size_t n = src.data[pos];
        // A length byte can promise more than the file holds, so a cut block counts only what is
        // there.
        total += std::min(n, src.size - pos - 1);
        pos += 1 + n;
    }
    return total;
}

// The most pixels LZW data of so many bytes can give: every code takes at least one bit more
// than the minimum code size and stands for at most 4096 pixels.
uint64_t MaxLzwPixels(uint64_t bytes, int minCodeSize) {
    // 100 bytes at minimum code size 8 hold 800 / 9 = 88 codes, so at most 88 * 4096 = 360448
    // pixels.
    return bytes * 8 / uint64_t(minCodeSize + 1) * 4096;
}

// Decodes one image whose descriptor was just read. src is the object giflib itself reads from, so
// its position moves during the line loop and the size check has to come before that. The block is
// filled only at the end, so an error leaves it unchanged.
QELRESULT ReadFrame(GifFileType* gif, const MemorySource& src, const GraphicControl& control,
                    CQelSubImageBlock& block, CLoadContext& ctx) {
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0)
        return QEL_E_BADFORMAT;
    if (!AdmitsSize(desc.Width, desc.Height))
        return QEL_E_TOOLARGE;
    // A local table wins over the global one; a frame with neither has no colours and is refused.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0 || map->ColorCount > 256)
        return QEL_E_BADFORMAT;

    // The last byte giflib read is the LZW minimum code size; the data follows.
    if (uint64_t(desc.Width) * uint64_t(desc.Height) >
        MaxLzwPixels(SubBlockBytes(src, src.pos), src.data[src.pos - 1]))
        return QEL_E_BADFORMAT;

    // The DIB is stored at 1, 4 or 8 bits, so a table of 4 or 8 colours goes to 4 bits.
    const int bits = map->ColorCount <= 2 ? 1 : map->ColorCount <= 16 ? 4 : 8;
    QELRESULT error = QEL_OK;
    CRowStage colour(ctx, desc.Width, desc.Height, bits);
    std::optional<CRowStage> mask;
    if (control.HasTransparency())
        mask.emplace(ctx, desc.Width, desc.Height, 1);

    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    bool anyTransparent = false;
    for (int i = 0; i < desc.Height; ++i) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
            return QEL_E_BADFORMAT;
        // Interlaced files send their lines out of order: i is the order in the file, y the place
        // in the image.
        const int y = GifLineToRow(i, desc.Height, desc.Interlace);
        BYTE* row = colour.Row(y, error);
        BYTE* maskRow = mask ? mask->Row(y, error) : nullptr;
        if (!row || (mask && !maskRow))
            return error;
        for (int x = 0; x < desc.Width; ++x) {
            // Codes past what the depth can hold fall back to entry 0.
            const BYTE v = line[x] < (1 << bits) ? line[x] : 0;
            // Below 8 bits the pixels are ORed in, which counts on rows that start out zero. At 1
            // bit, x = 10 goes to bit 5 of byte 1.
            if (bits == 8)
                row[x] = v;
            else if (bits == 4)
                row[x >> 1] |= (x & 1) ? v : static_cast<BYTE>(v << 4);
            else
                row[x >> 3] |= static_cast<BYTE>(v << (7 - (x & 7)));
            // The test uses the code as read, not v, so a code replaced by entry 0 can still be
            // transparent.
            if (maskRow && line[x] == control.transparent) {
                maskRow[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                anyTransparent = true;
            }
        }
        ctx.Progress().Report(double(src.pos) / double(src.size));
    }
    DibPtr dib = colour.Take(error);
    if (!dib)
        return error;
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(dib.get() + 1);
    for (int i = 0; i < map->ColorCount && i < (1 << bits); ++i)
        palette[i] = RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    DibPtr maskDib;
    // A transparent index that no pixel uses yields no mask.
    if (anyTransparent) {
        if (!(maskDib = mask->Take(error)))
            return error;
        // Set bits mark the transparent pixels, and entry 1 shows them white.
        reinterpret_cast<RGBQUAD*>(maskDib.get() + 1)[1] = RGBQUAD{255, 255, 255, 0};
    }

    block.m_nLeft = desc.Left;
    block.m_nTop = desc.Top;
    block.m_byImageDesc = DescriptorByte(desc);
    block.m_byGraphicCtrl = control.packed;
    block.m_dwTransIndex = control.HasTransparency() ? control.transparent : 0;
    block.m_dwDelay = control.delay;
    // Ownership of both images passes to the block here, after the last step that can fail.
    block.m_pDib = dib.release();
    block.m_pMask = maskDib.release();
    return QEL_OK;
}

} // namespace

QELRESULT LoadGif(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    // Declared before the decoder, which keeps a pointer to it and so must be closed first.
    MemorySource src{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, DecoderCloser> gif(DGifOpen(&src, ReadFromMemory, &error));
    if (!gif)
        return QEL_E_BADFORMAT;

    CBlockChain chain(pack);
    GraphicControl control;
    // Kept in 64 bits, so that a frame's offset plus its size cannot overflow while the frames
    // widen the screen.
    int64_t right = gif->SWidth, bottom = gif->SHeight;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            // A file that ends cleanly after its last image only lacks the trailer.
            if (chain.Count() > 0 && src.pos == src.size)
                break;
            return QEL_E_BADFORMAT;
        }
        if (type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR)
                return QEL_E_BADFORMAT;
            // giflib puts the sub-block's length in ext[0], so the fields start at ext[1]. The
            // delay is little-endian: 0x2C, 0x01 is 300.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                control.present = true;
                control.packed = ext[1];
                control.delay = static_cast<WORD>(ext[2] | (ext[3] << 8));
                control.transparent = ext[4];
            }
            // Every sub-block has to be read off, also for kinds that are ignored, or the next
            // record would start in the middle of the extension.
            while (ext) {
                if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR)
                    return QEL_E_BADFORMAT;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            return QEL_E_BADFORMAT;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return QEL_E_BADFORMAT;
        // The last byte giflib read is the LZW minimum code size.
        if (src.pos == 0 || data[src.pos - 1] < 2 || data[src.pos - 1] > 8)
            return QEL_E_BADFORMAT;
        if (chain.Count() >= kMaxBlocks)
            return QEL_E_TOOLARGE;
        const QELRESULT r = ReadFrame(gif.get(), src, control, *chain.Next(), ctx);
        if (r != QEL_OK)
            return r;
        right = std::max<int64_t>(right, int64_t(gif->Image.Left) + gif->Image.Width);
        bottom = std::max<int64_t>(bottom, int64_t(gif->Image.Top) + gif->Image.Height);
        // A graphic control belongs to the one image after it, so it must not reach the next.
        control = GraphicControl{};
        // What follows the first image is not read at all, as if the trailer came next.
        if (ctx.FirstImageOnly())
            break;
    }
    if (chain.Count() == 0)
        return QEL_E_BADFORMAT;

    // Frames reaching past the logical screen widen it, as viewers do.
    pack.m_nWidth = static_cast<LONG>(right);
    pack.m_nHeight = static_cast<LONG>(bottom);
    pack.m_nTransIndex = static_cast<LONG>(pack.m_dwTransIndex);
    pack.m_nFrameCount = static_cast<LONG>(chain.Count());
    pack.m_nKind = chain.Count() > 1 ? 1 : 0;
    pack.m_crBackground = kNoBackground;
    const ColorMapObject* global = gif->SColorMap;
    // A background index outside the global table leaves the no-background value in place.
    if (global && gif->SBackGroundColor < global->ColorCount) {
        const GifColorType& c = global->Colors[gif->SBackGroundColor];
        pack.m_crBackground = RGB(c.Red, c.Green, c.Blue);
    }
    return QEL_OK;
}

QELRESULT SaveGif(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress) {
    // Check every frame before writing anything.
    std::vector<GifFrameToWrite> frames;
    // Negative sizes count as 0, and the frames then widen the screen: a frame 100 wide at left 50
    // makes it at least 150.
    int64_t right = std::max<LONG>(pack.m_nWidth, 0), bottom = std::max<LONG>(pack.m_nHeight, 0);
    int64_t totalRows = 0;
    for (const CQelSubImageBlock* block = &pack; block; block = block->m_pNext) {
        if (frames.size() >= kMaxBlocks)
            return QEL_E_TOOLARGE;
        GifFrameToWrite frame;
        if (const QELRESULT r = AttachGifFrame(*block, frame); r != QEL_OK)
            return r;
        right = std::max<int64_t>(right, int64_t(block->m_nLeft) + frame.colour.Width());
        bottom = std::max<int64_t>(bottom, int64_t(block->m_nTop) + frame.colour.Height());
        totalRows += frame.colour.Height();
        // The copied record still points to its block, so the pack must stay as it is until
        // writing is done.
        frames.push_back(frame);
    }
    if (right > 0xFFFF || bottom > 0xFFFF)
        return QEL_E_INVALIDARG; // the logical screen's size is a 16-bit field

    const CQelGifExportData* options = pack.m_pGifData;
    // The loop above starts at the pack itself, so there is at least one frame to look at.
    int paletteSize = GifGlobalPaletteSize(options, frames[0].colour);
    // The transparent index must name a slot of the palette.
    for (const GifFrameToWrite& f : frames)
        if (f.hasMask)
            paletteSize = std::max(paletteSize, GifRoundUpPow2(int(f.block->m_dwTransIndex) + 1));

    // Cleared only after the checks, so a refused chain leaves the caller's bytes alone; a failure
    // from here on can leave part of a file in them.
    out.clear();
    CGifEncoder encoder([&out](const BYTE* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    });
    // Without an export record, a chain of more than one frame counts as an animation.
    const bool animation = options ? options->m_bAnimation != 0 : frames.size() > 1;
    QELRESULT r =
        encoder.Begin(int(right), int(bottom), paletteSize, frames[0].colour, options, animation);
    // Each step runs only if the one before succeeded. Without End, the encoder's destructor keeps
    // the trailer from being written.
    if (r == QEL_OK)
        r = encoder.Write(frames, progress, totalRows);
    if (r == QEL_OK)
        r = encoder.End();
    return r;
}

} // namespace QelImageIO
