// An animated GIF written a few frames at a time, for animations too long to hold whole: the
// bytes are those SaveImage writes for a chain of the same blocks, handed to the output as they
// are made.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"

#include <functional>
#include <memory>
#include <vector>

namespace QelImageIO {
class CGifEncoder;
}

class CQelGifStream {
public:
    // Receives the file's bytes in order; false stops the writing with QEL_E_WRITEFILE.
    using Output = std::function<bool(const BYTE* data, size_t size)>;

    explicit CQelGifStream(Output output);
    // A stream not ended gives nothing more to its output.
    ~CQelGifStream();
    CQelGifStream(const CQelGifStream&) = delete;
    CQelGifStream& operator=(const CQelGifStream&) = delete;

    // The header from the pack: the logical screen (m_nWidth x m_nHeight, 1..65535), the record
    // (m_pGifData: animation flag, loop count, palette size), the global palette from the
    // colour table of the first image (m_pDib), widened as SaveImage widens it for the file's
    // transparent index (m_nTransIndex, -1 for none). The pack's blocks are not written.
    QELRESULT Begin(const CQelImageInfoPack& pack);
    // The blocks in order, after those written before. Each is checked as SaveImage checks a
    // chain's block and must lie inside the screen, with a transparent index (when it has a
    // mask) that names a slot of the global palette; nothing of a batch with a faulty block is
    // written.
    QELRESULT Write(const std::vector<const CQelSubImageBlock*>& blocks);
    // The trailer; the output then holds the whole file.
    QELRESULT End();

private:
    std::unique_ptr<QelImageIO::CGifEncoder> m_encoder;
    int m_width = 0;
    int m_height = 0;
};
