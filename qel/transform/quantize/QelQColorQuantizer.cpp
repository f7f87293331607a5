#include "qel/transform/quantize/QelQColorQuantizer.h"

#include "qel/transform/QelObjImage.h"
#include "qel/transform/QelObjProgress.h"
#include "qel/transform/quantize/ColorHistogram.h"
#include "qel/transform/quantize/ColorMetric.h"
#include "qel/transform/quantize/PaletteBuilder.h"
#include "qel/transform/quantize/PaletteSearch.h"
#include "qel/transform/quantize/PatternDither.h"

#include <algorithm>
#include <cstring>
#include <vector>

int CQelQColorQuantizer::m_nLeafs = 0;

namespace {

using QelQuantize::PackRgb;

bool MaskFits(const BITMAPINFOHEADER* mask, const CQelObjImage* image) {
    return !mask || (mask->biSize >= sizeof(BITMAPINFOHEADER) && mask->biBitCount == 1 &&
                     mask->biCompression == BI_RGB && mask->biWidth == image->GetWidth() &&
                     mask->biHeight == image->GetHeight() && GetDibTotalSize(mask) != 0);
}

bool Masked(const BYTE* maskRow, int x) {
    return maskRow && ((maskRow[x >> 3] >> (7 - (x & 7))) & 1);
}

// Row y of the image (8, 24 or 32 bits) as 0x00RRGGBB colours.
class CRowReader {
public:
    explicit CRowReader(const CQelObjImage* image)
        : m_image(image), m_row(static_cast<size_t>(image->GetWidth())) {
        const BITMAPINFOHEADER* dib = image->GetDib();
        if (image->GetBitCount() == 8) {
            const int count = static_cast<int>(GetDibPaletteSize(dib) / sizeof(RGBQUAD));
            const auto* palette =
                reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
            for (int i = 0; i < count && i < 256; ++i)
                m_palette[i] = PackRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
        }
    }

    const uint32_t* Read(int y) {
        const BYTE* s = m_image->GetRow(y);
        const int width = m_image->GetWidth();
        switch (m_image->GetBitCount()) {
        case 8:
            for (int x = 0; x < width; ++x)
                m_row[x] = m_palette[s[x]];
            break;
        case 24:
            for (int x = 0; x < width; ++x, s += 3)
                m_row[x] = PackRgb(s[2], s[1], s[0]);
            break;
        default:
            for (int x = 0; x < width; ++x, s += 4)
                m_row[x] = PackRgb(s[2], s[1], s[0]);
        }
        return m_row.data();
    }

private:
    const CQelObjImage* m_image;
    std::vector<uint32_t> m_row;
    uint32_t m_palette[256] = {}; // black past the image's palette
};

void PutIndex(BYTE* row, int x, int bits, int index) {
    switch (bits) {
    case 1:
        if (index & 1)
            row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
        break;
    case 4:
        row[x >> 1] |= static_cast<BYTE>((index & 0x0F) << ((x & 1) ? 0 : 4));
        break;
    default:
        row[x] = static_cast<BYTE>(index);
    }
}

// Whether row y of two true-colour images of one size and depth holds the same bytes.
bool SameRow(const CQelObjImage* a, const CQelObjImage* b, int y) {
    return a->GetBitCount() > 8 && a->GetBitCount() == b->GetBitCount() &&
           std::memcmp(a->GetRow(y), b->GetRow(y),
                       size_t(a->GetWidth()) * size_t(a->GetBitCount() / 8)) == 0;
}

int IndexAt(const BYTE* row, int x, int bits) {
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default:
        return row[x];
    }
}

class CProgressRows {
public:
    CProgressRows(CQelObjProgress* progress, int rows) : m_progress(progress) {
        if (m_progress) {
            m_progress->Begin();
            m_progress->SetRange(0, rows);
        }
    }
    ~CProgressRows() {
        if (m_progress)
            m_progress->End();
    }
    void Done(int row) {
        if (m_progress)
            m_progress->SetPos(row + 1);
    }

private:
    CQelObjProgress* m_progress;
};

} // namespace

CQelQColorQuantizer::CQelQColorQuantizer(int maxColors)
    : m_nMaxColors(std::clamp(maxColors, 1, 256)),
      m_pHistogram(std::make_unique<QelQuantize::CColorHistogram>()) {}

CQelQColorQuantizer::~CQelQColorQuantizer() = default;

bool CQelQColorQuantizer::Repeats(const QelQuantizeBefore* before, const BITMAPINFOHEADER* last,
                                  const CQelObjImage* image, POINT origin) {
    return before && before->image && last && before->image->GetDib() == last &&
           before->image->GetWidth() == image->GetWidth() &&
           before->image->GetHeight() == image->GetHeight() && before->origin.x == origin.x &&
           before->origin.y == origin.y && MaskFits(before->mask, before->image);
}

void CQelQColorQuantizer::AddHeldCounts() {
    for (size_t i = 0; i < m_heldCount.size(); ++i)
        if (m_heldCount[i])
            m_pHistogram->Add(m_heldColour[i], m_heldCount[i]);
    m_heldColour.clear();
    m_heldCount.clear();
}

BOOL CQelQColorQuantizer::PickColorBitmap(const CQelObjImage* image, const BITMAPINFOHEADER* mask,
                                          CQelObjProgress* progress, POINT origin,
                                          const QelQuantizeBefore* before) {
    if (!image || !image->GetDib() || !MaskFits(mask, image))
        return FALSE;
    m_bPaletteReady = false;
    m_pMapper.reset();
    m_pSearch.reset();
    m_pLastMapped = m_pLastMapping = nullptr;
    const int width = image->GetWidth(), height = image->GetHeight();
    const size_t pixels = size_t(width) * size_t(height);
    const bool repeats = Repeats(before, m_pLastPicked, image, origin);
    if (!repeats || m_heldCount.size() != pixels) {
        AddHeldCounts();
        if (repeats) {
            m_heldColour.assign(pixels, 0);
            m_heldCount.assign(pixels, 0);
        }
    }
    CRowReader reader(image);
    std::unique_ptr<CRowReader> earlier;
    if (repeats)
        earlier = std::make_unique<CRowReader>(before->image);
    CProgressRows rows(progress, height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* colours = reader.Read(y);
        const uint32_t* was = !earlier                           ? nullptr
                              : SameRow(image, before->image, y) ? colours
                                                                 : earlier->Read(y);
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        const BYTE* wasMaskRow = earlier && before->mask ? GetDibRow(before->mask, y) : nullptr;
        uint32_t* heldColour = earlier ? &m_heldColour[size_t(y) * size_t(width)] : nullptr;
        uint64_t* heldCount = earlier ? &m_heldCount[size_t(y) * size_t(width)] : nullptr;
        // Runs of one colour are counted at once: banners are mostly flat.
        uint32_t run = 0;
        uint64_t length = 0;
        for (int x = 0; x < width; ++x) {
            const bool masked = Masked(maskRow, x);
            if (heldCount) {
                // A repeated pixel is held back, unless it goes on a run, which costs less; what
                // it held before stays held, as its colour stays.
                const bool repeated = !masked && !Masked(wasMaskRow, x) && colours[x] == was[x];
                const bool onRun = x > 0 && colours[x] == colours[x - 1] && !Masked(maskRow, x - 1);
                if (repeated && !onRun) {
                    heldColour[x] = colours[x];
                    ++heldCount[x];
                    continue;
                }
                if (!repeated && heldCount[x]) {
                    m_pHistogram->Add(heldColour[x], heldCount[x]);
                    heldCount[x] = 0;
                }
            }
            if (masked)
                continue;
            if (length && colours[x] == run) {
                ++length;
                continue;
            }
            if (length)
                m_pHistogram->Add(run, length);
            run = colours[x];
            length = 1;
        }
        if (length)
            m_pHistogram->Add(run, length);
        rows.Done(y);
    }
    m_pLastPicked = image->GetDib();
    return TRUE;
}

BOOL CQelQColorQuantizer::FillPalette() {
    AddHeldCounts();
    m_pLastPicked = m_pLastMapped = m_pLastMapping = nullptr;
    m_pMapper.reset();
    m_pSearch.reset();
    m_palette = QelQuantize::BuildPalette(*m_pHistogram, m_nMaxColors);
    m_nLeafs = static_cast<int>(m_palette.size());
    m_bPaletteReady = true;
    return TRUE;
}

BOOL CQelQColorQuantizer::DitherBitmap(const CQelObjImage* image, const BITMAPINFOHEADER* mask,
                                       DibPtr& output, int dither, int intensity,
                                       CQelObjProgress* progress, POINT origin,
                                       const QelQuantizeBefore* before) {
    output.reset();
    const BITMAPINFOHEADER* lastMapped = m_pLastMapped;
    const BITMAPINFOHEADER* lastMapping = m_pLastMapping;
    m_pLastMapped = m_pLastMapping = nullptr;
    if (!m_bPaletteReady || !image || !image->GetDib() || !MaskFits(mask, image))
        return FALSE;
    const int width = image->GetWidth(), height = image->GetHeight();
    const int leaves = static_cast<int>(m_palette.size());
    const int bits = leaves <= 2 ? 1 : leaves <= 16 ? 4 : 8;
    DibPtr out(CreateDibImage(width, height, bits, leaves));
    if (!out)
        return FALSE;
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(out.get()) + out->biSize);
    for (int i = 0; i < leaves; ++i)
        table[i] = {static_cast<BYTE>(QelQuantize::BlueOf(m_palette[i])),
                    static_cast<BYTE>(QelQuantize::GreenOf(m_palette[i])),
                    static_cast<BYTE>(QelQuantize::RedOf(m_palette[i])), 0};

    const bool dithers = dither == kQelDitherPattern;
    if (!m_pSearch)
        m_pSearch = std::make_unique<QelQuantize::CPaletteSearch>(m_palette);
    // A mapping made with other settings is not taken over: the mapper is made anew then.
    bool sameMapper = m_pMapper && m_pMapper->Dithers() == dithers &&
                      m_pMapper->Intensity() == std::clamp(intensity, 0, 100);
    if (!sameMapper)
        m_pMapper = std::make_unique<QelQuantize::CPatternDither>(m_palette, *m_pSearch, dithers,
                                                                  intensity);
    QelQuantize::CPatternDither& mapper = *m_pMapper;
    const bool repeats = sameMapper && Repeats(before, lastMapped, image, origin) &&
                         before->mapped && before->mapped == lastMapping;
    // Only the origin's position within the 8 x 8 pattern matters.
    const int ox = origin.x & 7, oy = origin.y & 7;
    CRowReader reader(image);
    std::unique_ptr<CRowReader> earlier;
    if (repeats)
        earlier = std::make_unique<CRowReader>(before->image);
    CProgressRows rows(progress, height);
    const size_t rowBytes = (size_t(width) * size_t(bits) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        const BYTE* wasRow = earlier ? GetDibRow(before->mapped, y) : nullptr;
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        const BYTE* wasMaskRow = earlier && before->mask ? GetDibRow(before->mask, y) : nullptr;
        BYTE* row = GetDibRow(out.get(), y);
        const bool sameRow = earlier && SameRow(image, before->image, y);
        if (sameRow && !maskRow && !wasMaskRow) {
            std::memcpy(row, wasRow, rowBytes);
            rows.Done(y);
            continue;
        }
        const uint32_t* colours = reader.Read(y);
        const uint32_t* was = !earlier ? nullptr : sameRow ? colours : earlier->Read(y);
        if (bits == 8 && !maskRow && !wasMaskRow) {
            mapper.MapRow(colours, width, ox, y + oy, row, was, wasRow);
        } else {
            for (int x = 0; x < width; ++x) {
                if (Masked(maskRow, x))
                    continue;
                const bool same = was && !Masked(wasMaskRow, x) && colours[x] == was[x];
                PutIndex(row, x, bits,
                         same ? IndexAt(wasRow, x, bits) : mapper.Map(colours[x], x + ox, y + oy));
            }
        }
        rows.Done(y);
    }
    m_pLastMapped = image->GetDib();
    m_pLastMapping = out.get();
    output = std::move(out);
    return TRUE;
}
