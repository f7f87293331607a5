/*
 * Turns PNG bytes in memory into a DIB and a DIB back into PNG bytes, both by way of libpng.
 * Loading goes from the signature test and the chunk walk to RunRead, which picks a DIB depth,
 * sets libpng's conversions to match and reads rows into a CRowStage or, when interlaced, straight
 * into the image. Saving prepares the palette or line buffer first, then RunWrite sends the rows
 * out through WriteData. A ReadJob or WriteJob carries the state shared with the callbacks and
 * must outlive the libpng structures that point to it.
 */
#include "qel/imageio/codecs/PngCodec.h"

#include "qel/imageio/codecs/PngChunks.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/detail/RowStage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

namespace QelImageIO {

namespace {

// The longest chunk other than image data that a file may hold; libpng is told the same.
constexpr uint64_t kMaxChunkBytes = uint64_t(64) << 20;
// Chunks libpng may keep in all (texts, suggested palettes, unknown ones).
constexpr png_uint_32 kMaxKeptChunks = 64;

// Everything with a destructor lives here, outside the functions that call setjmp, so that a
// longjmp out of libpng skips no destructor.
struct ReadJob {
    const BYTE* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    CLoadContext* ctx = nullptr;
    // Set where the cause is known, by CountedMalloc or RunRead; a jump that finds it still QEL_OK
    // is reported as QEL_E_BADFORMAT.
    QELRESULT error = QEL_OK;
    std::optional<CRowStage> stage;
    DibPtr dib;
    std::vector<png_bytep> rows;
    int passes = 1;
    png_uint_32 height = 0;
    uint64_t imageDataBytes = 0;
};

struct WriteJob {
    std::vector<BYTE>* out = nullptr;
    const CDibSource* src = nullptr;
    CProgressReporter* progress = nullptr;
    std::vector<BYTE> line;
    std::vector<png_color> palette;
};

// libpng requires that its error handler not return. The jump lands at the setjmp of RunRead or
// RunWrite, and the message text is dropped.
[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// libpng's own memory (its structures, zlib's window, rows, any chunk it reads) counts against
// the load's budget, each block carrying its size in front of it.
constexpr size_t kBlockHead = alignof(std::max_align_t);

// The total stored in the head lets CountedFree give back exactly what was reserved, since libpng
// hands the free callback only the pointer.
png_voidp CountedMalloc(png_structp png, png_alloc_size_t size) {
    auto* job = static_cast<ReadJob*>(png_get_mem_ptr(png));
    CQelLoadBudget& budget = job->ctx->Budget();
    // The bare size is compared first because adding the head to a request near the type's maximum
    // would wrap to a small number.
    if (size > budget.Limit() || !budget.Reserve(size + kBlockHead)) {
        job->error = QEL_E_TOOLARGE;
        return nullptr;
    }
    const uint64_t bytes = size + kBlockHead;
    auto* block = static_cast<BYTE*>(std::malloc(static_cast<size_t>(bytes)));
    if (!block) {
        budget.Release(bytes);
        job->error = QEL_E_NOMEMORY;
        return nullptr;
    }
    std::memcpy(block, &bytes, sizeof bytes);
    // Stepping by the strictest alignment keeps the pointer as well aligned as the one malloc
    // returned.
    return block + kBlockHead;
}

void CountedFree(png_structp png, png_voidp memory) {
    if (!memory)
        return;
    BYTE* block = static_cast<BYTE*>(memory) - kBlockHead;
    uint64_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    static_cast<ReadJob*>(png_get_mem_ptr(png))->ctx->Budget().Release(bytes);
    std::free(block);
}

void ReadData(png_structp png, png_bytep buffer, size_t length) {
    auto* job = static_cast<ReadJob*>(png_get_io_ptr(png));
    // pos stays at or below size, so the subtraction cannot wrap. png_error does not return, so
    // the copy runs only when enough bytes are left.
    if (length > job->size - job->pos)
        png_error(png, "truncated");
    std::memcpy(buffer, job->data + job->pos, length);
    job->pos += length;
}

// Deflate turns at most 1032 bytes into one.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Reports a fraction over all passes: row 50 of 100 in pass 3 (counted from 0) of 7 gives (3 +
// 0.5) / 7 = 0.5.
void RowRead(png_structp png, png_uint_32 row, int pass) {
    auto* job = static_cast<ReadJob*>(png_get_error_ptr(png));
    if (job->height)
        job->ctx->Progress().Report((double(pass) + double(row) / double(job->height)) /
                                    double(job->passes));
}

void WriteData(png_structp png, png_bytep buffer, size_t length) {
    auto* job = static_cast<WriteJob*>(png_get_io_ptr(png));
    job->out->insert(job->out->end(), buffer, buffer + length);
}
void FlushData(png_structp) {}

QELRESULT RunRead(png_structp png, png_infop info, ReadJob& job) {
    // An error inside libpng comes back to this point a second time. Only job is read then,
    // because locals changed after setjmp have no dependable value following a longjmp.
    if (setjmp(png_jmpbuf(png)))
        return job.error != QEL_OK ? job.error : QEL_E_BADFORMAT;

    png_set_read_fn(png, &job, ReadData);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    // The image needs no chunk but its header, palette, transparency and data: libpng passes
    // over the others without reading them into memory. What it would keep of one is bounded
    // all the same.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxKeptChunks);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Checksums would stop almost every mutated input at the first chunk.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_status_fn(png, RowRead);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (!AdmitsSize(width, height)) {
        job.error = QEL_E_TOOLARGE;
        return job.error;
    }
    // The compressed data must be able to hold every pixel before any is read.
    const uint64_t pixelBytes =
        uint64_t(width) * height * png_get_channels(png, info) * uint64_t(depth) / 8;
    // With 100 bytes of image data the limit is 100 * 1032 + 1032 = 104232, so a 200 x 200 RGBA
    // image of 8-bit samples, needing 160000 bytes, is refused. The added ratio is slack of one
    // stored byte.
    if (job.imageDataBytes * kMaxDeflateRatio + kMaxDeflateRatio < pixelBytes)
        return QEL_E_BADFORMAT;
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    int bits = 24;
    png_colorp plte = nullptr;
    int plteCount = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && !transparency) {
        if (!png_get_PLTE(png, info, &plte, &plteCount))
            return QEL_E_BADFORMAT;
        // Depths 1, 4 and 8 match a DIB's own packing. DIBs have no such 2-bit layout, so those
        // pixels are unpacked to one byte each and stored at 8 bits.
        bits = depth == 1 || depth == 4 ? depth : 8;
        if (depth == 2)
            png_set_packing(png);
    } else {
        // Together these bring every remaining kind to 8-bit blue, green, red: palette and
        // low-depth grey are expanded, a transparency chunk becomes an alpha channel, 16-bit
        // samples lose their low byte and grey is tripled.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        if ((colorType & PNG_COLOR_MASK_ALPHA) || transparency)
            bits = 32;
    }
    // Gives 7 for an interlaced file and 1 otherwise. It has to come before png_read_update_info,
    // which fixes the row layout from the conversions asked for so far.
    job.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes this many bytes into each row it is handed, so the count must agree with the
    // DIB depth chosen above. For example, 5 pixels of 4 bits need (20 + 7) / 8 = 3 bytes.
    if (png_get_rowbytes(png, info) != (uint64_t(width) * bits + 7) / 8)
        return QEL_E_BADFORMAT;

    job.height = height;
    job.stage.emplace(*job.ctx, width, height, bits);
    QELRESULT error = QEL_OK;
    if (job.passes == 1) {
        // Row by row, so that data stopping early fails before the image is made.
        for (png_uint_32 y = 0; y < height; ++y) {
            BYTE* row = job.stage->Row(y, error);
            if (!row) {
                job.error = error;
                return error;
            }
            png_read_row(png, row, nullptr);
        }
        job.dib = job.stage->Take(error);
    } else {
        // Interlaced passes fill the whole image at each pass.
        job.dib = job.stage->Take(error);
        if (job.dib) {
            // Caught here because an exception leaving this function would pass over the
            // png_destroy_read_struct in DecodePng.
            try {
                job.rows.resize(height);
            } catch (const std::bad_alloc&) {
                job.error = QEL_E_NOMEMORY;
                return job.error;
            }
            for (png_uint_32 y = 0; y < height; ++y)
                job.rows[y] = GetDibRow(job.dib.get(), static_cast<int>(y));
            png_read_image(png, job.rows.data());
        }
    }
    if (!job.dib) {
        job.error = error;
        return error;
    }
    if (bits <= 8) {
        RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(job.dib.get() + 1);
        // The file may list fewer colours than the depth allows or, for 2-bit pixels widened to 8,
        // far fewer; both bounds keep the copy inside the source and the DIB's table. plte still
        // points into info, which DecodePng frees later.
        for (int i = 0; i < plteCount && i < (1 << bits); ++i)
            palette[i] = RGBQUAD{plte[i].blue, plte[i].green, plte[i].red, 0};
    }
    return QEL_OK;
}

QELRESULT RunWrite(png_structp png, png_infop info, WriteJob& job) {
    if (setjmp(png_jmpbuf(png)))
        return QEL_E_BADFORMAT;
    const CDibSource& src = *job.src;
    png_set_write_fn(png, &job, WriteData, FlushData);
    int colorType = PNG_COLOR_TYPE_RGB, depth = 8;
    if (src.IsPalette()) {
        colorType = PNG_COLOR_TYPE_PALETTE;
        depth = src.BitCount();
    } else if (src.BitCount() == 32) {
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    }
    png_set_IHDR(png, info, src.Width(), src.Height(), depth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (src.IsPalette())
        png_set_PLTE(png, info, job.palette.data(), static_cast<int>(job.palette.size()));
    png_write_info(png, info);
    if (!src.IsPalette())
        png_set_bgr(png);
    // These rows already have the layout PNG wants once png_set_bgr swaps the colour order. libpng
    // takes only the bytes the width needs, so DIB row padding is not written.
    const bool direct = src.IsPalette() || src.BitCount() == 24 || src.BitCount() == 32;
    for (int y = 0; y < src.Height(); ++y) {
        if (direct) {
            png_write_row(png, src.Row(y));
        } else {
            // Other depths go through blue, green, red, alpha, packed down to three bytes.
            BYTE* line = job.line.data();
            src.ReadBgra(y, line);
            // Source and target overlap, hence memmove. Going left to right, pixel 1 moves from
            // bytes 4..6 to 3..5 and no pixel is overwritten before it has been moved.
            for (int x = 0; x < src.Width(); ++x)
                std::memmove(line + 3 * x, line + 4 * x, 3);
            png_write_row(png, line);
        }
        job.progress->ReportRow(y, src.Height());
    }
    png_write_end(png, info);
    return QEL_OK;
}

} // namespace

bool IsPngSignature(const BYTE* data, size_t size) {
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

QELRESULT DecodePng(const BYTE* data, size_t size, CLoadContext& ctx, DibPtr& out) {
    if (!IsPngSignature(data, size))
        return QEL_E_BADFORMAT;
    ReadJob job;
    // A chunk claiming more than the file holds is refused before libpng allocates it.
    if (const QELRESULT r = WalkPngChunks(data, size, kMaxChunkBytes, job.imageDataBytes);
        r != QEL_OK)
        return r;
    job.data = data;
    job.size = size;
    job.ctx = &ctx;
    // libpng already allocates through CountedMalloc during this call, so job.ctx has to be set
    // beforehand. The same job serves as error pointer for RowRead and as memory pointer for the
    // two allocation callbacks.
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning,
                                               &job, CountedMalloc, CountedFree);
    if (!png)
        return QEL_E_NOMEMORY;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QEL_E_NOMEMORY;
    }
    const QELRESULT r = RunRead(png, info, job);
    // Has to run while job is alive, since CountedFree finds the budget through it. The finished
    // DIB belongs to job, not to libpng, and is handed over only on success.
    png_destroy_read_struct(&png, &info, nullptr);
    if (r == QEL_OK)
        out = std::move(job.dib);
    return r;
}

QELRESULT LoadPng(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    DibPtr dib;
    const QELRESULT r = DecodePng(data, size, ctx, dib);
    if (r != QEL_OK)
        return r;
    SetStillImage(pack, std::move(dib), nullptr);
    return QEL_OK;
}

QELRESULT SavePng(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress) {
    CDibSource src;
    const QELRESULT check = src.Attach(pack.m_pDib);
    if (check != QEL_OK)
        return check;
    WriteJob job;
    job.out = &out;
    job.src = &src;
    job.progress = &progress;
    if (src.IsPalette()) {
        // Enough entries for every index the pixels use.
        int used = std::max(src.PaletteCount(), 1);
        // A DIB can declare fewer colours than its pixels refer to, and PNG does not allow an
        // index beyond the palette. A 4-bit image declaring 3 colours but using index 9 gets 10
        // entries; the scan ends early once all 16 are needed.
        for (int y = 0; y < src.Height() && used < (1 << src.BitCount()); ++y) {
            const BYTE* row = src.Row(y);
            for (int x = 0; x < src.Width(); ++x)
                used = std::max(used, src.IndexAt(row, x) + 1);
        }
        for (int i = 0; i < used; ++i) {
            const RGBQUAD c = src.PaletteEntry(i);
            job.palette.push_back(png_color{c.rgbRed, c.rgbGreen, c.rgbBlue});
        }
    } else if (src.BitCount() == 16) {
        // ReadBgra fills four bytes per pixel before RunWrite packs them to three. The buffer is
        // sized here so that RunWrite need not allocate it after its setjmp.
        job.line.resize(size_t(src.Width()) * 4);
    }
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!png)
        return QEL_E_NOMEMORY;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return QEL_E_NOMEMORY;
    }
    const QELRESULT r = RunWrite(png, info, job);
    png_destroy_write_struct(&png, &info);
    return r;
}

} // namespace QelImageIO
