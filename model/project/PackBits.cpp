/*
 * Codes one byte plane as runs and literal groups, and expands it again. The encoder works in
 * memory on a single row, so no group crosses a row end. The decoder pulls its bytes through a
 * block buffer that reads ahead of what it uses, so the surplus must be handed back to the file
 * once the last row is done.
 */
#include "model/project/PackBits.h"

#include "dib/DibHelpers.h"
#include "model/project/FileErrors.h"

#include <algorithm>

namespace {

// The longest group a control byte can state: 0x7F gives 127 + 1 literals, 0x81 gives 257 - 129
// repeats.
constexpr size_t kMaxGroup = 128;

// The coded bytes of a plane, read from the file in blocks and never past the limit.
class CodedBytes {
public:
    CodedBytes(CFile& file, ULONGLONG limit) : m_file(file), m_nLeft(limit) {}

    BYTE Next() {
        if (m_nPos == m_nLen)
            Refill();
        return m_buf[m_nPos++];
    }

    void Skip(size_t count) {
        while (count > 0) {
            if (m_nPos == m_nLen)
                Refill();
            // A skip may span blocks: take what the buffer still holds, then refill for the rest.
            const size_t n = std::min<size_t>(count, m_nLen - m_nPos);
            m_nPos += static_cast<UINT>(n);
            count -= n;
        }
    }

    // Puts the file back right after the last byte consumed.
    void Finish() {
        // With 1024 bytes buffered and 300 consumed, this moves the file back by 724.
        if (m_nLen > m_nPos)
            m_file.Seek(-static_cast<LONGLONG>(m_nLen - m_nPos), CFile::current);
        m_nLen = m_nPos = 0;
    }

private:
    void Refill() {
        // An exhausted limit makes want 0, which ends in the same exception as the end of the
        // file.
        const UINT want = static_cast<UINT>(std::min<ULONGLONG>(sizeof(m_buf), m_nLeft));
        const UINT got = want ? m_file.Read(m_buf, want) : 0;
        if (got == 0)
            ThrowInvalidFile(m_file);
        m_nLeft -= got;
        m_nLen = got;
        m_nPos = 0;
    }

    CFile& m_file;
    ULONGLONG m_nLeft;
    BYTE m_buf[1024];
    UINT m_nPos = 0;
    UINT m_nLen = 0;
};

} // namespace

size_t EncodePackBitsRow(const BYTE* first, int bitsPerPixel, size_t count, BYTE* out) {
    const size_t step = static_cast<size_t>(bitsPerPixel / 8);
    auto sample = [&](size_t i) { return first[i * step]; };
    BYTE* const start = out;
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < kMaxGroup && sample(i + run) == sample(i))
            ++run;
        // A run of 2 is written as -1 (0xFF) and one of 128 as -127 (0x81), so 0x80 never arises.
        if (run >= 2) {
            *out++ = static_cast<BYTE>(1 - static_cast<int>(run));
            *out++ = sample(i);
            i += run;
            continue;
        }
        // A literal group: it takes the sample that starts the next run as its last one.
        size_t j = i;
        if (j + 1 < count) {
            // The first step needs no comparison, since a run of 1 means the next sample differs.
            // For A B B B the group stops at the first B, giving 01 A B, then FF B for the other
            // two.
            do
                ++j;
            while (j + 1 < count && sample(j + 1) != sample(j) && j - i + 1 < kMaxGroup);
        }
        const size_t n = j - i + 1;
        *out++ = static_cast<BYTE>(n - 1);
        for (size_t k = i; k <= j; ++k)
            *out++ = sample(k);
        i = j + 1;
    }
    return static_cast<size_t>(out - start);
}

void DecodePackBitsPlane(CFile& file, int width, int height, int bytesPerPixel, BYTE* firstDest,
                         ULONGLONG codedLimit) {
    if (width <= 0 || height <= 0)
        return;
    const size_t step = static_cast<size_t>(bytesPerPixel);
    const size_t rowBytes = static_cast<size_t>(GetDibStride(width, int64_t(bytesPerPixel) * 8));
    const size_t w = static_cast<size_t>(width);
    CodedBytes coded(file, codedLimit);
    BYTE* row = firstDest;
    for (int y = 0; y < height; ++y, row -= rowBytes) {
        size_t x = 0;
        while (x < w) {
            const BYTE c = coded.Next();
            if (c == 0x80)
                continue;
            if (c < 0x80) {
                const size_t n = size_t(c) + 1;
                // Samples beyond the row's width are consumed but not stored: with 3 places left,
                // a group of 5 stores 3 and skips 2. Nothing carries over into the next row.
                const size_t stored = std::min(n, w - x);
                for (size_t k = 0; k < stored; ++k, ++x)
                    row[x * step] = coded.Next();
                coded.Skip(n - stored);
            } else {
                const size_t n = std::min<size_t>(257 - size_t(c), w - x);
                const BYTE value = coded.Next();
                for (size_t k = 0; k < n; ++k, ++x)
                    row[x * step] = value;
            }
        }
    }
    coded.Finish();
}
