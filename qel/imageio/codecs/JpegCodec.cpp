#include "qel/imageio/codecs/JpegCodec.h"

#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/detail/RowStage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include <jerror.h>
#include <jpeglib.h>

namespace QelImageIO {

namespace {

// More scans than any real progressive file has; hostile files use thousands to stall.
constexpr int kMaxScans = 256;
// What libjpeg may hold besides coefficient buffers: rows being decoded, tables.
constexpr uint64_t kLibraryRows = uint64_t(64) << 20;

uint64_t RoundUp(uint64_t n, uint64_t step) {
    return step ? (n + step - 1) / step * step : n;
}

// Everything with a destructor lives here, outside the functions that call setjmp.
struct JpegJob {
    jpeg_error_mgr errorManager{};
    jpeg_progress_mgr progressManager{};
    std::jmp_buf jump{};
    CProgressReporter* progress = nullptr;
    CLoadContext* ctx = nullptr;
    QELRESULT error = QEL_OK;
    std::optional<CRowStage> stage;
    CQelBudgetLease coefficients;
    DibPtr dib;
    std::vector<BYTE> line;
    const CDibSource* src = nullptr;
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
};

JpegJob& JobOf(j_common_ptr cinfo) {
    return *static_cast<JpegJob*>(cinfo->client_data);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
    std::longjmp(JobOf(cinfo).jump, 1);
}

// Warnings are quiet, but data ending before the image does is an error here: at the end of
// the file, or at a marker (an end-of-image marker right after the headers, say) met while
// pixels are still due. libjpeg would fill the rest with grey.
void OnMessage(j_common_ptr cinfo, int level) {
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        std::longjmp(JobOf(cinfo).jump, 1);
}

void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        std::longjmp(JobOf(cinfo).jump, 1);
}

void SetUpErrors(j_common_ptr cinfo, JpegJob& job) {
    cinfo->client_data = &job;
    cinfo->err = jpeg_std_error(&job.errorManager);
    job.errorManager.error_exit = OnError;
    job.errorManager.emit_message = OnMessage;
    job.errorManager.output_message = OnOutput;
}

QELRESULT RunDecode(jpeg_decompress_struct& cinfo, const BYTE* data, size_t size, JpegJob& job) {
    if (setjmp(job.jump))
        return job.error != QEL_OK ? job.error : QEL_E_BADFORMAT;
    jpeg_create_decompress(&cinfo);
    job.progressManager.progress_monitor = OnProgress;
    cinfo.progress = &job.progressManager;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return QEL_E_BADFORMAT;
    if (!AdmitsSize(cinfo.image_width, cinfo.image_height)) {
        job.error = QEL_E_TOOLARGE;
        return job.error;
    }
    // Every block of the first scan codes its DC difference in one Huffman code of a bit or
    // more, and in a sequential scan an end of block (or more) too: the data must have that
    // many bits before anything is read. Arithmetic codes have no such floor; their data is
    // read row by row.
    if (!cinfo.arith_code && cinfo.Ss == 0) {
        uint64_t blocks = 0;
        for (int c = 0; c < cinfo.comps_in_scan; ++c)
            blocks += uint64_t(cinfo.cur_comp_info[c]->width_in_blocks) *
                      cinfo.cur_comp_info[c]->height_in_blocks;
        const uint64_t bits = blocks * (cinfo.progressive_mode ? 1 : 2);
        if (bits > uint64_t(cinfo.src->bytes_in_buffer) * 8)
            return QEL_E_BADFORMAT;
    }
    // A file in several scans is read whole into libjpeg's coefficient buffers first: they
    // count against the budget. Other buffers of libjpeg hold a few rows.
    uint64_t coefficients = 0;
    if (jpeg_has_multiple_scans(&cinfo)) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info& comp = cinfo.comp_info[c];
            coefficients += RoundUp(comp.width_in_blocks, comp.h_samp_factor) *
                            RoundUp(comp.height_in_blocks, comp.v_samp_factor) * DCTSIZE2 *
                            sizeof(JCOEF);
        }
        if (!job.coefficients.Take(&job.ctx->Budget(), coefficients)) {
            job.error = QEL_E_TOOLARGE;
            return job.error;
        }
    }
    cinfo.mem->max_memory_to_use = static_cast<long>(coefficients + kLibraryRows);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != (cmyk ? 4 : 3) || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height)
        return QEL_E_BADFORMAT;

    QELRESULT error = QEL_OK;
    job.stage.emplace(*job.ctx, cinfo.output_width, cinfo.output_height, 24);
    if (cmyk) {
        try {
            job.line.resize(size_t(cinfo.output_width) * 4);
        } catch (const std::bad_alloc&) {
            job.error = QEL_E_NOMEMORY;
            return job.error;
        }
    }
    // Adobe writes CMYK inverted.
    const bool inverted = cinfo.saw_Adobe_marker;
    const int height = static_cast<int>(cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        BYTE* row = job.stage->Row(y, error);
        if (!row) {
            job.error = error;
            return error;
        }
        JSAMPROW target = cmyk ? job.line.data() : row;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            return QEL_E_BADFORMAT;
        if (cmyk) {
            const BYTE* s = job.line.data();
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x, s += 4, row += 3) {
                const int k = inverted ? s[3] : 255 - s[3];
                for (int c = 0; c < 3; ++c) {
                    const int v = inverted ? s[c] : 255 - s[c];
                    row[2 - c] = static_cast<BYTE>(v * k / 255);
                }
            }
        }
        job.progress->ReportRow(y, height);
    }
    jpeg_finish_decompress(&cinfo);
    job.dib = job.stage->Take(error);
    if (!job.dib) {
        job.error = error;
        return error;
    }
    return QEL_OK;
}

QELRESULT RunEncode(jpeg_compress_struct& cinfo, int quality, JpegJob& job) {
    if (setjmp(job.jump))
        return QEL_E_BADFORMAT;
    const CDibSource& src = *job.src;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.encoded, &job.encodedSize);
    cinfo.image_width = static_cast<JDIMENSION>(src.Width());
    cinfo.image_height = static_cast<JDIMENSION>(src.Height());
    const bool direct = src.BitCount() == 24 || src.BitCount() == 32;
    cinfo.input_components = src.BitCount() == 24 ? 3 : 4;
    cinfo.in_color_space = src.BitCount() == 24 ? JCS_EXT_BGR : JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < src.Height(); ++y) {
        JSAMPROW row;
        if (direct) {
            row = const_cast<JSAMPROW>(src.Row(y));
        } else {
            src.ReadBgra(y, job.line.data());
            row = job.line.data();
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
        job.progress->ReportRow(y, src.Height());
    }
    jpeg_finish_compress(&cinfo);
    return QEL_OK;
}

} // namespace

QELRESULT LoadJpeg(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    if (size == 0 || size > 0xFFFFFFFFu)
        return QEL_E_BADFORMAT;
    JpegJob job;
    job.ctx = &ctx;
    job.progress = &ctx.Progress();
    jpeg_decompress_struct cinfo{};
    SetUpErrors(reinterpret_cast<j_common_ptr>(&cinfo), job);
    const QELRESULT r = RunDecode(cinfo, data, size, job);
    jpeg_destroy_decompress(&cinfo);
    if (r != QEL_OK)
        return r;
    SetStillImage(pack, std::move(job.dib), nullptr);
    return QEL_OK;
}

QELRESULT SaveJpeg(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                   CProgressReporter& progress) {
    CDibSource src;
    const QELRESULT check = src.Attach(pack.m_pDib);
    if (check != QEL_OK)
        return check;
    const int quality = pack.m_dwOption == 0
                            ? kDefaultJpegQuality
                            : static_cast<int>(std::min<DWORD>(pack.m_dwOption, 100));
    JpegJob job;
    job.src = &src;
    job.progress = &progress;
    if (src.BitCount() != 24 && src.BitCount() != 32)
        job.line.resize(size_t(src.Width()) * 4);
    jpeg_compress_struct cinfo{};
    SetUpErrors(reinterpret_cast<j_common_ptr>(&cinfo), job);
    const QELRESULT r = RunEncode(cinfo, quality, job);
    jpeg_destroy_compress(&cinfo);
    if (r == QEL_OK)
        out.assign(job.encoded, job.encoded + job.encodedSize);
    std::free(job.encoded);
    return r;
}

} // namespace QelImageIO
