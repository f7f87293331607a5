// An image whose rows come one at a time from a decoder. The first rows of a large image go to
// a small buffer that grows with them, and the image itself is made (and its bytes counted) only
// once they have all arrived: a file whose data stops early fails having spent a few rows,
// whatever size its header claims.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelLoadBudget.h"
#include "qel/imageio/detail/LoadContext.h"

#include <cstdint>
#include <vector>

namespace QelImageIO {

class CRowStage {
public:
    CRowStage(CLoadContext& ctx, int64_t width, int64_t height, int bitCount);
    CRowStage(const CRowStage&) = delete;
    CRowStage& operator=(const CRowStage&) = delete;
    ~CRowStage() { m_ctx.Free(m_image); }

    // Row y (top-down) to write, zero-filled; rows may come in any order, each once. Valid until
    // the next call. Null, with the reason in error, when the image cannot be made.
    BYTE* Row(int64_t y, QELRESULT& error);
    // The image (palette zeroed, for the caller to fill), rows never written left zero; null
    // with the reason in error.
    DibPtr Take(QELRESULT& error);

private:
    bool MakeImage(QELRESULT& error);

    CLoadContext& m_ctx;
    int64_t m_width, m_height;
    int m_bits;
    size_t m_stride;
    size_t m_stageRows; // rows kept before the image is made
    std::vector<BYTE> m_staged;
    std::vector<int64_t> m_stagedRow; // the image row of each staged line
    CQelBudgetLease m_lease;
    DibPtr m_image;
};

} // namespace QelImageIO
