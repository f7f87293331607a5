/*
 * Keeps the first rows of a large image in a growing buffer, and moves them into the real image at
 * the first Row call past the limit, or in Take if that comes sooner. After that Row points
 * straight into the image. A small image has a limit of zero rows and skips the buffer.
 */
#include "qel/imageio/detail/RowStage.h"

#include <algorithm>
#include <cstring>

namespace QelImageIO {

namespace {

// Rows read ahead of the image, at the most.
constexpr size_t kStageBytes = size_t(4) << 20;

} // namespace

// With 16000 bytes a row, 4194304 / 16000 stages 262 rows; a row wider than the whole buffer still
// gets one.
CRowStage::CRowStage(CLoadContext& ctx, int64_t width, int64_t height, int bitCount)
    : m_ctx(ctx), m_width(width), m_height(height), m_bits(bitCount),
      m_stride(static_cast<size_t>(std::max<int64_t>(0, GetDibStride(width, bitCount)))),
      // An image no larger than the rows read ahead is made at once.
      m_stageRows(DibBytes(width, height, bitCount) <= kStageBytes
                      ? 0
                      : std::max<size_t>(kStageBytes / std::max<size_t>(m_stride, 1), 1)) {}

bool CRowStage::MakeImage(QELRESULT& error) {
    m_image = m_ctx.NewImage(m_width, m_height, m_bits, error);
    if (!m_image)
        return false;
    for (size_t i = 0; i < m_stagedRow.size(); ++i)
        std::memcpy(GetDibRow(m_image.get(), static_cast<int>(m_stagedRow[i])),
                    m_staged.data() + i * m_stride, m_stride);
    // Swapping with an empty vector frees the memory, so it is gone before the lease is given
    // back.
    std::vector<BYTE>().swap(m_staged);
    std::vector<int64_t>().swap(m_stagedRow);
    m_lease.Reset();
    return true;
}

BYTE* CRowStage::Row(int64_t y, QELRESULT& error) {
    if (!m_image && m_stagedRow.size() < m_stageRows) {
        // The new total, not the growth: the lease covers the whole buffer.
        const size_t bytes = m_staged.size() + m_stride;
        if (!m_lease.Take(&m_ctx.Budget(), bytes)) {
            error = QEL_E_TOOLARGE;
            return nullptr;
        }
        m_staged.resize(bytes, 0);
        m_stagedRow.push_back(y);
        return m_staged.data() + bytes - m_stride;
    }
    if (!m_image && !MakeImage(error))
        return nullptr;
    return GetDibRow(m_image.get(), static_cast<int>(y));
}

DibPtr CRowStage::Take(QELRESULT& error) {
    if (!m_image && !MakeImage(error))
        return nullptr;
    return std::move(m_image);
}

} // namespace QelImageIO
