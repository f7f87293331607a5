#include "qel/imageio/codecs/GifCodec.h"

#include "platform/Parallel.h"
#include "qel/imageio/QelGifCoding.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/GifLzwEncoder.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/detail/RowStage.h"

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>

namespace QelImageIO {

namespace {

struct MemorySource {
    const BYTE* data;
    size_t size;
    size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* src = static_cast<MemorySource*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), src->size - src->pos);
    if (n == 0)
        return 0;
    std::memcpy(buffer, src->data + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

int WriteToMemory(GifFileType* gif, const GifByteType* buffer, int length) {
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), buffer, buffer + length);
    return length;
}

struct DecoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
struct EncoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct MapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using MapPtr = std::unique_ptr<ColorMapObject, MapFree>;

// What the graphic control extension before an image says about it.
struct GraphicControl {
    bool present = false;
    BYTE packed = 0;
    WORD delay = 0;
    BYTE transparent = 0;
    bool HasTransparency() const { return present && (packed & 1); }
};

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
        total += std::min(n, src.size - pos - 1);
        pos += 1 + n;
    }
    return total;
}

// The most pixels LZW data of so many bytes can give: every code takes at least one bit more
// than the minimum code size and stands for at most 4096 pixels.
uint64_t MaxLzwPixels(uint64_t bytes, int minCodeSize) {
    return bytes * 8 / uint64_t(minCodeSize + 1) * 4096;
}

QELRESULT ReadFrame(GifFileType* gif, const MemorySource& src, const GraphicControl& control,
                    CQelSubImageBlock& block, CLoadContext& ctx) {
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0)
        return QEL_E_BADFORMAT;
    if (!AdmitsSize(desc.Width, desc.Height))
        return QEL_E_TOOLARGE;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0 || map->ColorCount > 256)
        return QEL_E_BADFORMAT;

    // The last byte giflib read is the LZW minimum code size; the data follows.
    if (uint64_t(desc.Width) * uint64_t(desc.Height) >
        MaxLzwPixels(SubBlockBytes(src, src.pos), src.data[src.pos - 1]))
        return QEL_E_BADFORMAT;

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
        const int y = GifLineToRow(i, desc.Height, desc.Interlace);
        BYTE* row = colour.Row(y, error);
        BYTE* maskRow = mask ? mask->Row(y, error) : nullptr;
        if (!row || (mask && !maskRow))
            return error;
        for (int x = 0; x < desc.Width; ++x) {
            // Codes past what the depth can hold fall back to entry 0.
            const BYTE v = line[x] < (1 << bits) ? line[x] : 0;
            if (bits == 8)
                row[x] = v;
            else if (bits == 4)
                row[x >> 1] |= (x & 1) ? v : static_cast<BYTE>(v << 4);
            else
                row[x >> 3] |= static_cast<BYTE>(v << (7 - (x & 7)));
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
    if (anyTransparent) {
        if (!(maskDib = mask->Take(error)))
            return error;
        reinterpret_cast<RGBQUAD*>(maskDib.get() + 1)[1] = RGBQUAD{255, 255, 255, 0};
    }

    block.m_nLeft = desc.Left;
    block.m_nTop = desc.Top;
    block.m_byImageDesc = DescriptorByte(desc);
    block.m_byGraphicCtrl = control.packed;
    block.m_dwTransIndex = control.HasTransparency() ? control.transparent : 0;
    block.m_dwDelay = control.delay;
    block.m_pDib = dib.release();
    block.m_pMask = maskDib.release();
    return QEL_OK;
}

} // namespace

QELRESULT LoadGif(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    MemorySource src{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, DecoderCloser> gif(DGifOpen(&src, ReadFromMemory, &error));
    if (!gif)
        return QEL_E_BADFORMAT;

    CBlockChain chain(pack);
    GraphicControl control;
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
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                control.present = true;
                control.packed = ext[1];
                control.delay = static_cast<WORD>(ext[2] | (ext[3] << 8));
                control.transparent = ext[4];
            }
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
    if (global && gif->SBackGroundColor < global->ColorCount) {
        const GifColorType& c = global->Colors[gif->SBackGroundColor];
        pack.m_crBackground = RGB(c.Red, c.Green, c.Blue);
    }
    return QEL_OK;
}

namespace {

int RoundUpPow2(int n) {
    int size = 2;
    while (size < n)
        size <<= 1;
    return size;
}

bool IsPaletteSize(LONG n) {
    return n >= 2 && n <= 256 && (n & (n - 1)) == 0;
}

// A colour map of the given size from a DIB's palette (black past its end).
MapPtr MakeMap(const CDibSource& src, int size) {
    std::vector<GifColorType> colors(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const RGBQUAD c = src.PaletteEntry(i);
        colors[i] = GifColorType{c.rgbRed, c.rgbGreen, c.rgbBlue};
    }
    return MapPtr(GifMakeMapObject(size, colors.data()));
}

bool SameColors(const ColorMapObject* a, const ColorMapObject* b) {
    return a->ColorCount == b->ColorCount &&
           std::memcmp(a->Colors, b->Colors, sizeof(GifColorType) * a->ColorCount) == 0;
}

struct FrameToWrite {
    const CQelSubImageBlock* block;
    CDibSource colour;
    CDibSource mask;
    bool hasMask = false;

    bool Interlaced() const { return (block->m_byImageDesc & 0x40) != 0; }
};

} // namespace

QELRESULT SaveGif(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress) {
    // Check every frame before writing anything.
    std::vector<FrameToWrite> frames;
    int64_t right = std::max<LONG>(pack.m_nWidth, 0), bottom = std::max<LONG>(pack.m_nHeight, 0);
    for (const CQelSubImageBlock* block = &pack; block; block = block->m_pNext) {
        if (frames.size() >= kMaxBlocks)
            return QEL_E_TOOLARGE;
        FrameToWrite frame{block, {}, {}, false};
        QELRESULT r = frame.colour.Attach(block->m_pDib);
        if (r != QEL_OK)
            return r;
        if (!frame.colour.IsPalette())
            return QEL_E_INVALIDARG;
        if (block->m_pMask) {
            if ((r = frame.mask.Attach(block->m_pMask)) != QEL_OK ||
                (r = CheckMask(frame.colour, frame.mask)) != QEL_OK)
                return r;
            if (block->m_dwTransIndex > 255)
                return QEL_E_INVALIDARG;
            frame.hasMask = true;
        }
        if (block->m_nLeft < 0 || block->m_nTop < 0 ||
            int64_t(block->m_nLeft) + frame.colour.Width() > 0xFFFF ||
            int64_t(block->m_nTop) + frame.colour.Height() > 0xFFFF)
            return QEL_E_INVALIDARG;
        right = std::max<int64_t>(right, int64_t(block->m_nLeft) + frame.colour.Width());
        bottom = std::max<int64_t>(bottom, int64_t(block->m_nTop) + frame.colour.Height());
        frames.push_back(frame);
    }
    if (right > 0xFFFF || bottom > 0xFFFF)
        return QEL_E_INVALIDARG; // the logical screen's size is a 16-bit field

    const CQelGifExportData* options = pack.m_pGifData;
    int paletteSize = options && IsPaletteSize(options->m_nPaletteSize)
                          ? options->m_nPaletteSize
                          : RoundUpPow2(frames[0].colour.PaletteCount());
    // The transparent index must name a slot of the palette.
    for (const FrameToWrite& f : frames)
        if (f.hasMask)
            paletteSize = std::max(paletteSize, RoundUpPow2(int(f.block->m_dwTransIndex) + 1));
    MapPtr global = MakeMap(frames[0].colour, paletteSize);
    if (!global)
        return QEL_E_NOMEMORY;

    out.clear();
    int error = 0;
    std::unique_ptr<GifFileType, EncoderCloser> gif(EGifOpen(&out, WriteToMemory, &error));
    if (!gif)
        return QEL_E_NOMEMORY;
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), static_cast<int>(right), static_cast<int>(bottom), 8, 0,
                          global.get()) == GIF_ERROR)
        return QEL_E_BADFORMAT;

    // Without an export record, a chain of more than one frame counts as an animation.
    if (options ? options->m_bAnimation != 0 : frames.size() > 1) {
        static const GifByteType kNetscape[] = "NETSCAPE2.0";
        const int loops = options ? std::clamp<LONG>(options->m_nLoopCount, 0, 0xFFFF) : 0;
        const GifByteType loop[3] = {1, static_cast<GifByteType>(loops & 0xFF),
                                     static_cast<GifByteType>(loops >> 8)};
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 11, kNetscape) == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
            return QEL_E_BADFORMAT;
    }

    // Each frame is made ready (its own colour table when it needs one, its indices in file
    // order, coded) on the processor's cores, a few ahead of the one being written.
    struct ReadyFrame {
        QELRESULT result = QEL_OK;
        MapPtr local;
        int codeSize = 0;
        std::vector<BYTE> coded;
    };
    struct Scratch {
        std::vector<GifPixelType> pixels;
        CGifLzwEncoder encoder;
    };
    const int globalBits = global->BitsPerPixel;
    int64_t totalRows = 0;
    for (const FrameToWrite& f : frames)
        totalRows += f.colour.Height();
    // Rows count as they are gathered; the calling thread (worker 0) shows the count.
    std::atomic<int64_t> rowsDone{0};
    const auto prepare = [&](const FrameToWrite& f, Scratch& scratch, ReadyFrame& ready,
                             int worker) {
        const CQelSubImageBlock& block = *f.block;
        // A frame whose palette differs from the global one brings its own.
        if (&f != &frames[0]) {
            int size = RoundUpPow2(f.colour.PaletteCount());
            if (f.hasMask)
                size = std::max(size, RoundUpPow2(int(block.m_dwTransIndex) + 1));
            ready.local = MakeMap(f.colour, size);
            if (!ready.local) {
                ready.result = QEL_E_NOMEMORY;
                return;
            }
            MapPtr asGlobal = MakeMap(f.colour, paletteSize);
            if (asGlobal && SameColors(asGlobal.get(), global.get()) && size <= paletteSize)
                ready.local.reset();
        }
        const int width = f.colour.Width(), height = f.colour.Height();
        // The indices as they go to the file, line by line, so that the code size can follow
        // the largest one.
        std::vector<GifPixelType>& pixels = scratch.pixels;
        pixels.resize(size_t(width) * size_t(height));
        const int largest = GatherGifIndices(
            width, height, f.colour.BitCount(), f.Interlaced(), int(block.m_dwTransIndex),
            [&](int y) { return f.colour.Row(y); },
            [&](int y) { return f.hasMask ? f.mask.Row(y) : nullptr; }, pixels.data(),
            [&] {
                const int64_t done = ++rowsDone;
                if (worker == 0)
                    progress.ReportRow(done - 1, totalRows);
            });
        // Without a table of its own, an image codes at the smallest size that holds its
        // indices.
        ready.codeSize =
            std::max(2, ready.local ? ready.local->BitsPerPixel
                                    : std::min(globalBits, GifMinimumCodeSize(largest)));
        scratch.encoder.Encode(pixels.data(), pixels.size(), ready.codeSize, ready.coded);
    };

    // One frame made ready, into the file.
    const auto write = [&](const FrameToWrite& f, const ReadyFrame& r) -> QELRESULT {
        const CQelSubImageBlock& block = *f.block;
        const DWORD delay = std::min<DWORD>(block.m_dwDelay, 0xFFFF);
        const GifByteType control[4] = {
            static_cast<GifByteType>((block.m_byGraphicCtrl & 0x1E) | (f.hasMask ? 1 : 0)),
            static_cast<GifByteType>(delay & 0xFF), static_cast<GifByteType>(delay >> 8),
            static_cast<GifByteType>(f.hasMask ? block.m_dwTransIndex : 0)};
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_ERROR)
            return QEL_E_BADFORMAT;
        // giflib forgets the previous frame's local table when a frame has none: free it
        // here.
        if (!r.local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        // giflib writes the code size byte from the global table's depth, which is already
        // in the file, so that depth stands in for the image's code size while the
        // descriptor goes out.
        ColorMapObject* screenMap = gif->SColorMap;
        const int screenBits = screenMap->BitsPerPixel;
        if (!r.local)
            screenMap->BitsPerPixel = r.codeSize;
        const int described =
            EGifPutImageDesc(gif.get(), block.m_nLeft, block.m_nTop, f.colour.Width(),
                             f.colour.Height(), f.Interlaced(), r.local.get());
        screenMap->BitsPerPixel = screenBits;
        if (described == GIF_ERROR)
            return QEL_E_BADFORMAT;
        // The data is our own coder's, handed over as ready sub-blocks.
        const std::vector<BYTE>& coded = r.coded;
        for (size_t at = 0; at < coded.size(); at += size_t(coded[at]) + 1) {
            const int put = at == 0 ? EGifPutCode(gif.get(), r.codeSize, &coded[at])
                                    : EGifPutCodeNext(gif.get(), &coded[at]);
            if (put == GIF_ERROR)
                return QEL_E_BADFORMAT;
        }
        if (EGifPutCodeNext(gif.get(), nullptr) == GIF_ERROR)
            return QEL_E_BADFORMAT;
        return QEL_OK;
    };

    std::vector<std::unique_ptr<Scratch>> scratch(static_cast<size_t>(ParallelThreads()));
    std::vector<ReadyFrame> ready(frames.size());
    QELRESULT written = QEL_OK;
    ParallelAhead(
        frames.size(),
        [&](size_t i, int worker) {
            std::unique_ptr<Scratch>& own = scratch[size_t(worker)];
            if (!own)
                own = std::make_unique<Scratch>();
            prepare(frames[i], *own, ready[i], worker);
        },
        [&](size_t i) {
            written = ready[i].result != QEL_OK ? ready[i].result : write(frames[i], ready[i]);
            ready[i] = ReadyFrame{}; // its data is written
            return written == QEL_OK;
        });
    if (written != QEL_OK)
        return written;
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) == GIF_ERROR)
        return QEL_E_WRITEFILE;
    return QEL_OK;
}

} // namespace QelImageIO
