/*
 * Writes GIF files through giflib but codes the pixel data with its own LZW encoder. Begin puts
 * out the screen, global palette and loop record, Write adds a batch of frames, and End closes the
 * file; the global palette, frame count and row count are kept between calls. Within a batch,
 * workers turn frames into finished data, each with its own scratch and a result per frame, while
 * the giflib handle is used only by the step that writes frames out. A failed output is remembered
 * and reported as a write error.
 */
#include "qel/imageio/codecs/GifEncoder.h"

#include "platform/Parallel.h"
#include "qel/imageio/QelGifCoding.h"
#include "qel/imageio/detail/GifLzwEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace QelImageIO {

namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using LocalMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// n & (n - 1) clears the lowest set bit, so it is zero just for powers of two, the only table
// sizes a GIF can state.
bool IsPaletteSize(LONG n) {
    return n >= 2 && n <= 256 && (n & (n - 1)) == 0;
}

// A colour map of the given size from a DIB's palette (black past its end).
ColorMapObject* MakeMap(const CDibSource& src, int size) {
    std::vector<GifColorType> colors(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const RGBQUAD c = src.PaletteEntry(i);
        colors[i] = GifColorType{c.rgbRed, c.rgbGreen, c.rgbBlue};
    }
    return GifMakeMapObject(size, colors.data());
}

// GifColorType is three bytes without padding, so the tables can be compared as raw memory.
bool SameColors(const ColorMapObject* a, const ColorMapObject* b) {
    return a->ColorCount == b->ColorCount &&
           std::memcmp(a->Colors, b->Colors, sizeof(GifColorType) * a->ColorCount) == 0;
}

} // namespace

// Starts at 2, the smallest table: 1 gives 2, 5 gives 8, 256 gives 256. The caller must keep n at
// 256 or less to get a size that a GIF can hold.
int GifRoundUpPow2(int n) {
    int size = 2;
    while (size < n)
        size <<= 1;
    return size;
}

// An export size that is not a power of two from 2 to 256 is ignored, and the first frame's
// palette decides.
int GifGlobalPaletteSize(const CQelGifExportData* options, const CDibSource& first) {
    return options && IsPaletteSize(options->m_nPaletteSize) ? options->m_nPaletteSize
                                                             : GifRoundUpPow2(first.PaletteCount());
}

// Ties a frame to its block after checking what the writer relies on: a palette image, a mask
// accepted for it, a transparent index of one byte with that mask, and a position whose far edge
// fits 16 bits. The frame only points to the block, which must outlive it.
QELRESULT AttachGifFrame(const CQelSubImageBlock& block, GifFrameToWrite& frame) {
    frame = GifFrameToWrite{&block, {}, {}, false};
    QELRESULT r = frame.colour.Attach(block.m_pDib);
    if (r != QEL_OK)
        return r;
    if (!frame.colour.IsPalette())
        return QEL_E_INVALIDARG;
    if (block.m_pMask) {
        if ((r = frame.mask.Attach(block.m_pMask)) != QEL_OK ||
            (r = CheckMask(frame.colour, frame.mask)) != QEL_OK)
            return r;
        if (block.m_dwTransIndex > 255)
            return QEL_E_INVALIDARG;
        frame.hasMask = true;
    }
    if (block.m_nLeft < 0 || block.m_nTop < 0 ||
        int64_t(block.m_nLeft) + frame.colour.Width() > 0xFFFF ||
        int64_t(block.m_nTop) + frame.colour.Height() > 0xFFFF)
        return QEL_E_INVALIDARG;
    return QEL_OK;
}

// Each worker keeps one of these and reuses its buffers from frame to frame, so it must not serve
// two threads at once.
struct CGifEncoder::Scratch {
    std::vector<GifPixelType> pixels;
    CGifLzwEncoder encoder;
};

void CGifEncoder::Closer::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

void CGifEncoder::MapFree::operator()(ColorMapObject* map) const {
    GifFreeMapObject(map);
}

CGifEncoder::CGifEncoder(Output output) : m_output(std::move(output)) {}

CGifEncoder::~CGifEncoder() {
    // Closing writes the trailer, which an unfinished file must not get.
    m_output = nullptr;
    m_gif.reset();
}

// Takes giflib's output. Without a sink it claims success, which lets the destructor close the
// file silently. Once the sink has failed it is not called again, and each later write fails too.
int CGifEncoder::WriteOut(GifFileType* gif, const unsigned char* buffer, int length) {
    auto* self = static_cast<CGifEncoder*>(gif->UserData);
    if (!self->m_output || length <= 0)
        return length;
    if (self->m_outputFailed || !self->m_output(buffer, size_t(length))) {
        self->m_outputFailed = true;
        return 0;
    }
    return length;
}

// Writes all that precedes the first frame. It has to run before Write, which needs the handle,
// the global map and the scratch slots set up here.
QELRESULT CGifEncoder::Begin(int width, int height, int paletteSize, const CDibSource& first,
                             const CQelGifExportData* options, bool animation) {
    m_paletteSize = paletteSize;
    m_global.reset(MakeMap(first, paletteSize));
    if (!m_global)
        return QEL_E_NOMEMORY;
    int error = 0;
    m_gif.reset(EGifOpen(this, WriteOut, &error));
    if (!m_gif)
        return QEL_E_NOMEMORY;
    // giflib reports only GIF_ERROR, so the remembered flag tells a failed output from a call
    // giflib refused.
    const auto failed = [&] { return m_outputFailed ? QEL_E_WRITEFILE : QEL_E_BADFORMAT; };
    // Graphic controls belong to GIF89a, and the version goes out with the screen descriptor, so
    // it is set first.
    EGifSetGifVersion(m_gif.get(), true);
    if (EGifPutScreenDesc(m_gif.get(), width, height, 8, 0, m_global.get()) == GIF_ERROR)
        return failed();
    if (animation) {
        static const GifByteType kNetscape[] = "NETSCAPE2.0";
        // A count of 0 repeats forever and is also the default. 300 is stored as 0x2C, 0x01 after
        // the leading 1.
        const int loops = options ? std::clamp<LONG>(options->m_nLoopCount, 0, 0xFFFF) : 0;
        const GifByteType loop[3] = {1, static_cast<GifByteType>(loops & 0xFF),
                                     static_cast<GifByteType>(loops >> 8)};
        if (EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(m_gif.get(), 11, kNetscape) == GIF_ERROR ||
            EGifPutExtensionBlock(m_gif.get(), 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(m_gif.get()) == GIF_ERROR)
            return failed();
    }
    // One slot for each worker; Write fills a slot when its worker first needs it.
    m_scratch.resize(static_cast<size_t>(ParallelThreads()));
    return QEL_OK;
}

QELRESULT CGifEncoder::Write(const std::vector<GifFrameToWrite>& frames,
                             CProgressReporter& progress, int64_t totalRows) {
    if (!m_gif)
        return QEL_E_INVALIDARG;
    GifFileType* gif = m_gif.get();
    const auto failed = [&] { return m_outputFailed ? QEL_E_WRITEFILE : QEL_E_BADFORMAT; };
    // One frame's finished data, waiting for its turn in the file. A null local table means that
    // the global one serves.
    struct ReadyFrame {
        QELRESULT result = QEL_OK;
        LocalMap local;
        int codeSize = 0;
        std::vector<BYTE> coded;
    };
    const int globalBits = m_global->BitsPerPixel;
    // The global table was made from the file's first frame, so that frame can skip the palette
    // comparison; a later batch has no such frame.
    const bool fileStart = m_framesWritten == 0;
    // Rows count as they are gathered; the calling thread (worker 0) shows the count.
    std::atomic<int64_t> rowsDone{m_rowsDone};
    const auto prepare = [&](size_t index, Scratch& scratch, ReadyFrame& ready, int worker) {
        const GifFrameToWrite& f = frames[index];
        const CQelSubImageBlock& block = *f.block;
        // A frame whose palette differs from the global one brings its own.
        if (!(fileStart && index == 0)) {
            // The table needs room for the transparent index as well as the colours: 10 colours
            // with index 20 take 32 entries, not 16.
            int size = GifRoundUpPow2(f.colour.PaletteCount());
            if (f.hasMask)
                size = std::max(size, GifRoundUpPow2(int(block.m_dwTransIndex) + 1));
            ready.local.reset(MakeMap(f.colour, size));
            if (!ready.local) {
                ready.result = QEL_E_NOMEMORY;
                return;
            }
            // Built at the global size so that the two compare entry by entry. The local table is
            // dropped only if its size, transparent index included, also fits the global one; if
            // this map cannot be made, the frame simply keeps its own.
            LocalMap asGlobal(MakeMap(f.colour, m_paletteSize));
            if (asGlobal && SameColors(asGlobal.get(), m_global.get()) && size <= m_paletteSize)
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
                // Other workers only count, so the progress object is used from a single thread.
                const int64_t done = ++rowsDone;
                if (worker == 0)
                    progress.ReportRow(done - 1, totalRows);
            });
        // Without a table of its own, an image codes at the smallest size that holds its
        // indices.
        ready.codeSize =
            std::max(2, ready.local ? ready.local->BitsPerPixel
                                    : std::min(globalBits, GifMinimumCodeSize(largest)));
        // The size just chosen is at least 2, the least a GIF allows, so even a two-colour local
        // table of depth 1 codes at 2.
        scratch.encoder.Encode(pixels.data(), pixels.size(), ready.codeSize, ready.coded);
    };

    // One frame made ready, into the file.
    const auto write = [&](const GifFrameToWrite& f, const ReadyFrame& r) -> QELRESULT {
        const CQelSubImageBlock& block = *f.block;
        // Longer delays are held at 65535, the most the 16-bit field takes.
        const DWORD delay = std::min<DWORD>(block.m_dwDelay, 0xFFFF);
        // 0x1E keeps the disposal and user-input bits, while the transparency bit follows the mask
        // rather than the stored byte: 0x09 without a mask goes out as 0x08.
        const GifByteType control[4] = {
            static_cast<GifByteType>((block.m_byGraphicCtrl & 0x1E) | (f.hasMask ? 1 : 0)),
            static_cast<GifByteType>(delay & 0xFF), static_cast<GifByteType>(delay >> 8),
            static_cast<GifByteType>(f.hasMask ? block.m_dwTransIndex : 0)};
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_ERROR)
            return failed();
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
        const int described = EGifPutImageDesc(gif, block.m_nLeft, block.m_nTop, f.colour.Width(),
                                               f.colour.Height(), f.Interlaced(), r.local.get());
        // Put back before the result is looked at, so that a failure cannot leave the borrowed
        // depth behind.
        screenMap->BitsPerPixel = screenBits;
        if (described == GIF_ERROR)
            return failed();
        // The data is our own coder's, handed over as ready sub-blocks.
        const std::vector<BYTE>& coded = r.coded;
        // The coded data is a row of sub-blocks, each led by its length byte. Blocks of 255 and 45
        // bytes start at 0 and 256, and the loop ends at 302.
        for (size_t at = 0; at < coded.size(); at += size_t(coded[at]) + 1) {
            const int put = at == 0 ? EGifPutCode(gif, r.codeSize, &coded[at])
                                    : EGifPutCodeNext(gif, &coded[at]);
            if (put == GIF_ERROR)
                return failed();
        }
        // A null block makes giflib write the zero-length block that ends the image data.
        if (EGifPutCodeNext(gif, nullptr) == GIF_ERROR)
            return failed();
        return QEL_OK;
    };

    std::vector<ReadyFrame> ready(frames.size());
    QELRESULT written = QEL_OK;
    // The first callback prepares a frame under a worker number; the second appends to the file,
    // so it has to see the frames one at a time and in order. Its false result tells that writing
    // failed.
    ParallelAhead(
        frames.size(),
        [&](size_t i, int worker) {
            // The slot is picked by worker number, so no lock is needed as long as no two running
            // threads share a number.
            std::unique_ptr<Scratch>& own = m_scratch[size_t(worker)];
            if (!own)
                own = std::make_unique<Scratch>();
            prepare(i, *own, ready[i], worker);
        },
        [&](size_t i) {
            // A frame that failed to prepare is not written, and its error becomes the result of
            // the batch.
            written = ready[i].result != QEL_OK ? ready[i].result : write(frames[i], ready[i]);
            ready[i] = ReadyFrame{}; // its data is written
            if (written == QEL_OK)
                ++m_framesWritten;
            return written == QEL_OK;
        });
    // Carried over to the next call, so that totalRows can span several batches.
    m_rowsDone = rowsDone;
    return written;
}

QELRESULT CGifEncoder::End() {
    if (!m_gif)
        return QEL_E_INVALIDARG;
    int error = 0;
    // Released first, so that the destructor does not close the handle again. The sink is still
    // set, so closing sends the trailer through it.
    const int closed = EGifCloseFile(m_gif.release(), &error);
    if (m_outputFailed)
        return QEL_E_WRITEFILE;
    return closed == GIF_ERROR ? QEL_E_WRITEFILE : QEL_OK;
}

} // namespace QelImageIO
