/*
 * Feeds a GIF encoder piecemeal: Begin hands it the header data, each Write appends a batch of
 * frames, and End finishes the file. A nonzero m_width marks the stream as open, so Write and End
 * return QEL_E_INVALIDARG before a successful Begin and after End. A std::bad_alloc thrown while
 * the encoder starts or a batch is written becomes QEL_E_NOMEMORY.
 */
#include "qel/imageio/QelGifStream.h"

#include "qel/imageio/codecs/GifEncoder.h"
#include "qel/imageio/detail/Limits.h"

#include <algorithm>
#include <new>

using namespace QelImageIO;

CQelGifStream::CQelGifStream(Output output)
    : m_encoder(std::make_unique<CGifEncoder>(std::move(output))) {}

// Defaulted here because the header only forward-declares CGifEncoder, and unique_ptr needs the
// complete type to delete it.
CQelGifStream::~CQelGifStream() = default;

QELRESULT CQelGifStream::Begin(const CQelImageInfoPack& pack) {
    if (pack.m_nWidth < 1 || pack.m_nHeight < 1 || pack.m_nWidth > 0xFFFF ||
        pack.m_nHeight > 0xFFFF)
        return QEL_E_INVALIDARG;
    CDibSource first;
    if (const QELRESULT r = first.Attach(pack.m_pDib); r != QEL_OK)
        return r;
    if (!first.IsPalette())
        return QEL_E_INVALIDARG;
    m_width = pack.m_nWidth;
    m_height = pack.m_nHeight;
    const CQelGifExportData* options = pack.m_pGifData;
    int paletteSize = GifGlobalPaletteSize(options, first);
    // Slots count from 0, so transparent index 16 needs 17 slots before rounding up.
    if (pack.m_nTransIndex >= 0 && pack.m_nTransIndex <= 255)
        paletteSize = std::max(paletteSize, GifRoundUpPow2(pack.m_nTransIndex + 1));
    QELRESULT r;
    try {
        r = m_encoder->Begin(m_width, m_height, paletteSize, first, options,
                             options ? options->m_bAnimation != 0 : true);
    } catch (const std::bad_alloc&) {
        r = QEL_E_NOMEMORY;
    }
    if (r != QEL_OK)
        m_width = 0;
    return r;
}

QELRESULT CQelGifStream::Write(const std::vector<const CQelSubImageBlock*>& blocks) {
    if (m_width == 0)
        return QEL_E_INVALIDARG;
    // The limit applies to the whole file, so frames from earlier batches count too.
    if (m_encoder->GetFramesWritten() + blocks.size() > kMaxBlocks)
        return QEL_E_TOOLARGE;
    try {
        std::vector<GifFrameToWrite> frames(blocks.size());
        int64_t rows = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            GifFrameToWrite& frame = frames[i];
            if (!blocks[i])
                return QEL_E_INVALIDARG;
            if (const QELRESULT r = AttachGifFrame(*blocks[i], frame); r != QEL_OK)
                return r;
            if (blocks[i]->m_nLeft + frame.colour.Width() > m_width ||
                blocks[i]->m_nTop + frame.colour.Height() > m_height ||
                (frame.hasMask && int(blocks[i]->m_dwTransIndex) >= m_encoder->GetPaletteSize()))
                return QEL_E_INVALIDARG;
            rows += frame.colour.Height();
        }
        CProgressReporter none(nullptr);
        return m_encoder->Write(frames, none, rows);
    } catch (const std::bad_alloc&) {
        return QEL_E_NOMEMORY;
    }
}

QELRESULT CQelGifStream::End() {
    if (m_width == 0)
        return QEL_E_INVALIDARG;
    // Cleared before the encoder finishes, so the stream is closed even when that fails.
    m_width = 0;
    return m_encoder->End();
}
