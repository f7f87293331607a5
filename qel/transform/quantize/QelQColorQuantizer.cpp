/*
 * Counts the colours of images into a histogram, turns it into a palette and writes each image as
 * 1, 4 or 8-bit indexes into that palette. Counting drops any palette and mapper, and mapping
 * fails until FillPalette has run again. Both passes save work on images that repeat the one
 * before: counting holds repeated pixels back in per-pixel counters, and mapping copies the
 * indexes already given. That reuse rests on the addresses of the last DIBs and on unchanged
 * dither settings. Mapping splits the rows into bands that share one mapper.
 */
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include "dib/RgbRowReader.h"
#include "platform/Parallel.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/QelObjProgress.h"
#include "qel/transform/quantize/ColorHistogram.h"
#include "qel/transform/quantize/ColorMetric.h"
#include "qel/transform/quantize/PaletteBuilder.h"
#include "qel/transform/quantize/PaletteSearch.h"
#include "qel/transform/quantize/PatternDither.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

// Shared by all quantisers: each FillPalette overwrites it, whichever object it runs on.
int CQelQColorQuantizer::m_nLeafs = 0;

namespace {

// Below this many pixels in all, a mapping runs on the calling thread alone.
constexpr size_t kBandedPixels = 1 << 16;

// A null mask fits and masks nothing. The size must match exactly, since the row loops index the
// mask with the image's own x and y.
bool MaskFits(const BITMAPINFOHEADER* mask, const CQelObjImage* image) {
    return !mask || (mask->biSize >= sizeof(BITMAPINFOHEADER) && mask->biBitCount == 1 &&
                     mask->biCompression == BI_RGB && mask->biWidth == image->GetWidth() &&
                     mask->biHeight == image->GetHeight() && GetDibTotalSize(mask) != 0);
}

// The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5. A null row means
// that nothing is masked.
bool Masked(const BYTE* maskRow, int x) {
    return maskRow && ((maskRow[x >> 3] >> (7 - (x & 7))) & 1);
}

// The 1 and 4-bit cases only OR bits in, so the pixel's bits must still be zero and each pixel may
// be written once. At 4 bits, x = 5 goes to the low half of byte 2 and x = 4 to its high half.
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
    // Images of 8 bits or less are refused because equal indexes can mean different colours under
    // different colour tables. The length stops at the last pixel, leaving row padding out. In
    // 32-bit rows a difference in the fourth byte alone also gives false, which merely sends the
    // row to the pixel by pixel comparison.
    return a->GetBitCount() > 8 && a->GetBitCount() == b->GetBitCount() &&
           std::memcmp(a->GetRow(y), b->GetRow(y),
                       size_t(a->GetWidth()) * size_t(a->GetBitCount() / 8)) == 0;
}

// Ties Begin and End to a scope, so that End follows on every way out. A null progress makes all
// of it do nothing.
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

// Rows [top, bottom) of the item mapped into its output, bits deep. before, when set, is the
// image mapped just before at the same place: a pixel of the colour it had there keeps the
// index it got. Each row done counts in done; rows, when set, shows the count.
void MapRows(const QelQuantizeItem& item, const QelQuantizeBefore* before, int bits,
             QelQuantize::CPatternDither& mapper, int top, int bottom, CProgressRows* rows,
             std::atomic<int>& done) {
    const CQelObjImage* image = item.image;
    const BITMAPINFOHEADER* mask = item.mask;
    // Masking with 7 also brings negative origins into the pattern: -3 becomes 5, the same phase.
    const int width = image->GetWidth();
    // Only the origin's position within the 8 x 8 pattern matters.
    const int ox = item.origin.x & 7, oy = item.origin.y & 7;
    // Readers are local to the call, so bands running at once do not share one.
    CRgbRowReader reader(image->GetDib());
    std::unique_ptr<CRgbRowReader> earlier;
    if (before)
        earlier = std::make_unique<CRgbRowReader>(before->image->GetDib());
    // Rounded up to whole bytes: 13 pixels at 4 bits are 52 bits, copied as 7 bytes.
    const size_t rowBytes = (size_t(width) * size_t(bits) + 7) / 8;
    for (int y = top; y < bottom; ++y) {
        const BYTE* wasRow = earlier ? GetDibRow(before->mapped, y) : nullptr;
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        const BYTE* wasMaskRow = earlier && before->mask ? GetDibRow(before->mask, y) : nullptr;
        BYTE* row = GetDibRow(item.output.get(), y);
        const bool sameRow = earlier && SameRow(image, before->image, y);
        // The whole row can be copied only without masks on either side: a pixel masked before
        // holds index 0 whatever its colour, and one masked now must stay 0.
        if (sameRow && !maskRow && !wasMaskRow) {
            std::memcpy(row, wasRow, rowBytes);
        } else {
            const uint32_t* colours = reader.Read(y);
            // With equal rows the current colours stand in for the earlier ones, which saves
            // reading the earlier image.
            const uint32_t* was = !earlier ? nullptr : sameRow ? colours : earlier->Read(y);
            if (bits == 8 && !maskRow && !wasMaskRow) {
                mapper.MapRow(colours, width, ox, y + oy, row, was, wasRow);
            } else {
                for (int x = 0; x < width; ++x) {
                    // Skipped pixels keep the index 0 of the new image.
                    if (Masked(maskRow, x))
                        continue;
                    // A pixel that was masked before has no index worth keeping, even if its
                    // colour is the same.
                    const bool same = was && !Masked(wasMaskRow, x) && colours[x] == was[x];
                    PutIndex(row, x, bits,
                             same ? GetRowIndex(wasRow, x, bits)
                                  : mapper.Map(colours[x], x + ox, y + oy));
                }
            }
        }
        // The counter is common to all bands, so the position shown includes rows finished by
        // other threads. Done adds 1 itself, hence the count less 1.
        const int count = ++done;
        if (rows)
            rows->Done(count - 1);
    }
}

} // namespace

// The upper limit of 256 keeps each palette index within a byte.
CQelQColorQuantizer::CQelQColorQuantizer(int maxColors)
    : m_nMaxColors(std::clamp(maxColors, 1, 256)),
      m_pHistogram(std::make_unique<QelQuantize::CColorHistogram>()) {}

CQelQColorQuantizer::~CQelQColorQuantizer() = default;

// Decides whether pixels may be compared with the earlier image at all. The DIB is matched by
// address, and the earlier mask is checked again because its rows will be read too.
bool CQelQColorQuantizer::Repeats(const QelQuantizeBefore* before, const BITMAPINFOHEADER* last,
                                  const CQelObjImage* image, POINT origin) {
    return before && before->image && last && before->image->GetDib() == last &&
           before->image->GetWidth() == image->GetWidth() &&
           before->image->GetHeight() == image->GetHeight() && before->origin.x == origin.x &&
           before->origin.y == origin.y && MaskFits(before->mask, before->image);
}

// Clearing the lists afterwards keeps a second call from adding the same counts twice.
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
    // Reached only once the arguments have passed, so a refused image leaves the palette, the
    // mapper and the counts as they were.
    m_bPaletteReady = false;
    ForgetMapping();
    const int width = image->GetWidth(), height = image->GetHeight();
    const size_t pixels = size_t(width) * size_t(height);
    const bool repeats = Repeats(before, m_pLastPicked, image, origin);
    // The counters belong to pixel positions, so they carry over only while images repeat in
    // place. Otherwise they are added to the histogram first, and a new repeating series starts
    // from zeros.
    if (!repeats || m_heldCount.size() != pixels) {
        AddHeldCounts();
        if (repeats) {
            m_heldColour.assign(pixels, 0);
            m_heldCount.assign(pixels, 0);
        }
    }
    CRgbRowReader reader(image->GetDib());
    std::unique_ptr<CRgbRowReader> earlier;
    if (repeats)
        earlier = std::make_unique<CRgbRowReader>(before->image->GetDib());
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
        // A run lives within one row, but masked and held pixels inside it do not end it: only the
        // total per colour matters.
        uint64_t length = 0;
        for (int x = 0; x < width; ++x) {
            const bool masked = Masked(maskRow, x);
            if (heldCount) {
                // A repeated pixel is held back, unless it goes on a run, which costs less; what
                // it held before stays held, as its colour stays.
                const bool repeated = !masked && !Masked(wasMaskRow, x) && colours[x] == was[x];
                // For a row A A A A that repeats, the first pixel is held and the other three form
                // a run of length 3, so the histogram is called once for them and the total is
                // still 4.
                const bool onRun = x > 0 && colours[x] == colours[x - 1] && !Masked(maskRow, x - 1);
                if (repeated && !onRun) {
                    heldColour[x] = colours[x];
                    ++heldCount[x];
                    continue;
                }
                // The pixel changed colour or became masked, so its held count is paid out under
                // the old colour before the slot can serve another.
                if (!repeated && heldCount[x]) {
                    m_pHistogram->Add(heldColour[x], heldCount[x]);
                    heldCount[x] = 0;
                }
            }
            if (masked)
                continue;
            // The test on length matters because run starts as 0, which is also the colour black.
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
    // Kept as an address to compare with, not to read through.
    m_pLastPicked = image->GetDib();
    return TRUE;
}

// Held counts must reach the histogram before the palette is built, or repeated pixels would weigh
// too little. The mapper goes before m_palette is replaced, since it refers to that vector. The
// histogram is kept, so images picked later add to the colours counted so far.
BOOL CQelQColorQuantizer::FillPalette() {
    AddHeldCounts();
    m_pLastPicked = nullptr;
    ForgetMapping();
    m_palette = QelQuantize::BuildPalette(*m_pHistogram, m_nMaxColors);
    m_nLeafs = static_cast<int>(m_palette.size());
    m_bPaletteReady = true;
    return TRUE;
}

// A batch of one. The move also replaces what output held on failure, leaving it null.
BOOL CQelQColorQuantizer::DitherBitmap(const CQelObjImage* image, const BITMAPINFOHEADER* mask,
                                       DibPtr& output, int dither, int intensity,
                                       CQelObjProgress* progress, POINT origin,
                                       const QelQuantizeBefore* before) {
    std::vector<QelQuantizeItem> items(1);
    items[0].image = image;
    items[0].mask = mask;
    items[0].origin = origin;
    const BOOL mapped = DitherBitmaps(items, dither, intensity, before, progress);
    output = std::move(items[0].output);
    return mapped;
}

BOOL CQelQColorQuantizer::DitherBitmaps(std::vector<QelQuantizeItem>& items, int dither,
                                        int intensity, const QelQuantizeBefore* before,
                                        CQelObjProgress* progress) {
    if (items.empty())
        return TRUE;
    // Taken aside and cleared at once, so that a call that fails leaves no earlier mapping for the
    // next one to build on.
    const BITMAPINFOHEADER* lastMapped = m_pLastMapped;
    const BITMAPINFOHEADER* lastMapping = m_pLastMapping;
    m_pLastMapped = m_pLastMapping = nullptr;
    for (QelQuantizeItem& item : items)
        item.output.reset();
    const auto fail = [&] {
        for (QelQuantizeItem& item : items)
            item.output.reset();
        return FALSE;
    };
    if (!m_bPaletteReady)
        return FALSE;
    size_t pixels = 0;
    int totalRows = 0;
    // All outputs are made before any row is mapped: a failure here leaves nothing half done, and
    // the bands can then move from item to item without waiting.
    for (QelQuantizeItem& item : items) {
        if (!item.image || !item.image->GetDib() || !MaskFits(item.mask, item.image))
            return fail();
        item.output = NewMappedImage(item.image->GetWidth(), item.image->GetHeight());
        if (!item.output)
            return fail();
        pixels += size_t(item.image->GetWidth()) * size_t(item.image->GetHeight());
        totalRows += item.image->GetHeight();
    }
    // Small work is not worth the threads' start.
    const size_t bands = pixels >= kBandedPixels ? size_t(ParallelThreads()) : 1;
    // Indexes from the previous call are reusable only if the mapper was kept, because other
    // dither settings could give the same colour another index.
    const bool kept = PrepareMapper(dither == kQelDitherPattern, intensity);

    // What each item takes over: the item before it when it lies at the same place.
    std::vector<QelQuantizeBefore> earlier(items.size());
    std::vector<const QelQuantizeBefore*> takes(items.size(), nullptr);
    if (kept && Repeats(before, lastMapped, items[0].image, items[0].origin) && before->mapped &&
        before->mapped == lastMapping)
        takes[0] = before;
    // The vector earlier has its full size already, so the pointers into it stay valid. Within the
    // batch one mapper serves all items, so kept plays no part here.
    for (size_t i = 1; i < items.size(); ++i) {
        const QelQuantizeItem& prior = items[i - 1];
        earlier[i] = QelQuantizeBefore{prior.image, prior.mask, prior.origin, prior.output.get()};
        if (Repeats(&earlier[i], prior.image->GetDib(), items[i].image, items[i].origin))
            takes[i] = &earlier[i];
    }

    const int bits = items[0].output->biBitCount; // as NewMappedImage made them
    // Each band of rows goes through the items in order, so what a band takes over from the
    // item before is rows it mapped itself. The calling thread reports the progress.
    CProgressRows rows(progress, totalRows);
    std::atomic<int> rowsDone{0};
    // Items that repeat have equal heights, so a band covers the same rows in both and has
    // finished them in the first before it reads them for the second. Changing the split per item
    // would break this.
    ParallelFor(bands, [&](size_t band, int worker) {
        for (size_t i = 0; i < items.size(); ++i) {
            const int height = items[i].image->GetHeight();
            // Neighbouring bands meet without gap or overlap: 10 rows in 4 bands split at 0, 2, 5,
            // 7 and 10. With fewer rows than bands some ranges are empty. The 64-bit product
            // avoids overflow.
            const int top = int(int64_t(height) * int64_t(band) / int64_t(bands));
            const int bottom = int(int64_t(height) * int64_t(band + 1) / int64_t(bands));
            MapRows(items[i], takes[i], bits, *m_pMapper, top, bottom,
                    worker == 0 ? &rows : nullptr, rowsDone);
        }
    });
    // Recorded only after all bands are done; the next call may then continue from the last item.
    m_pLastMapped = items.back().image->GetDib();
    m_pLastMapping = items.back().output.get();
    return TRUE;
}

// The mapper holds a reference to the search, so it is released first.
void CQelQColorQuantizer::ForgetMapping() {
    m_pMapper.reset();
    m_pSearch.reset();
    m_pLastMapped = m_pLastMapping = nullptr;
}

bool CQelQColorQuantizer::PrepareMapper(bool dithers, int intensity) {
    // The mapper stores its intensity clamped, so the comparison needs the same clamp: 150 would
    // otherwise never equal the stored 100 and each call would rebuild the mapper.
    intensity = std::clamp(intensity, 0, 100);
    if (m_pMapper && m_pMapper->Dithers() == dithers && m_pMapper->Intensity() == intensity)
        return true;
    // The search depends on the palette alone, so its lists survive a change of dither settings;
    // only the mapper with its cached decisions is replaced.
    if (!m_pSearch)
        m_pSearch = std::make_unique<QelQuantize::CPaletteSearch>(m_palette);
    m_pMapper =
        std::make_unique<QelQuantize::CPatternDither>(m_palette, *m_pSearch, dithers, intensity);
    return false;
}

// The palette size sets the depth: 2 colours give 1 bit, 3 give 4 bits and 17 give 8. All images
// made from one palette therefore agree in depth, which DitherBitmaps relies on when it takes bits
// from the first.
DibPtr CQelQColorQuantizer::NewMappedImage(int width, int height) const {
    const int leaves = static_cast<int>(m_palette.size());
    DibPtr out(CreateDibImage(width, height, leaves <= 2 ? 1 : leaves <= 16 ? 4 : 8, leaves));
    if (!out)
        return out;
    // The colour table starts biSize bytes into the DIB, and its entries run blue, green, red, the
    // reverse of how 0x00RRGGBB reads.
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(out.get()) + out->biSize);
    for (int i = 0; i < leaves; ++i)
        table[i] = {static_cast<BYTE>(QelQuantize::BlueOf(m_palette[i])),
                    static_cast<BYTE>(QelQuantize::GreenOf(m_palette[i])),
                    static_cast<BYTE>(QelQuantize::RedOf(m_palette[i])), 0};
    return out;
}
