// The colour quantiser: one palette of at most a given number of colours for the pixels of one or
// more images, and each image mapped to it as a palette image.
//
// Use: PickColorBitmap for every image, FillPalette once, then DitherBitmap for every image.
// All images mapped after one FillPalette share its palette and bit depth.
//
// Algorithms (see PaletteBuilder.h and PatternDither.h):
// - Colours are counted exactly, coarsened only past 65536 distinct colours.
// - When the colours fit, the palette is exactly those colours and no pixel is dithered.
// - Otherwise a variance-minimising median cut refined by k-means builds the palette.
// - Mapping is to the nearest colour, or an ordered two-colour dither anchored at the image's
//   banner position, so that a still area comes out the same in every frame.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CQelObjImage;
class CQelObjProgress;

namespace QelQuantize {
class CColorHistogram;
class CPaletteSearch;
class CPatternDither;
} // namespace QelQuantize

// Values of DitherBitmap's dither argument, those of the document's dither setting.
constexpr int kQelDitherPattern = 0;
constexpr int kQelDitherNone = -1;

// The image counted, or mapped, by the call just before, at its place on the banner. Frames of
// an animation mostly repeat the one before: where the next image lies at the same place with
// the same size, each pixel of the same colour as before (opaque in both) counts again and maps
// to the index it had, without being looked up.
struct QelQuantizeBefore {
    const CQelObjImage* image = nullptr;
    const BITMAPINFOHEADER* mask = nullptr;
    POINT origin{0, 0};
    const BITMAPINFOHEADER* mapped = nullptr; // for DitherBitmap: the image it gave
};

// One image of a batch for DitherBitmaps.
struct QelQuantizeItem {
    const CQelObjImage* image = nullptr;
    const BITMAPINFOHEADER* mask = nullptr;
    POINT origin{0, 0};
    DibPtr output; // set by DitherBitmaps
};

class CQelQColorQuantizer {
public:
    // Number of colours of the palette built by the last FillPalette. Callers reset it to 0
    // before constructing a quantiser and read it after mapping.
    static int m_nLeafs;

    // maxColors is clamped to 1..256.
    explicit CQelQColorQuantizer(int maxColors);
    ~CQelQColorQuantizer();
    CQelQColorQuantizer(const CQelQColorQuantizer&) = delete;
    CQelQColorQuantizer& operator=(const CQelQColorQuantizer&) = delete;

    // Counts the colours of the image (8, 24 or 32 bits; alpha is ignored), leaving out the
    // pixels whose bit is set in mask (1-bit, the image's size, or null). A palette already
    // built is dropped. origin and before (optional) as for DitherBitmap; the palette is the
    // same with them or without. FALSE when nothing is attached or the mask does not fit.
    BOOL PickColorBitmap(const CQelObjImage* image, const BITMAPINFOHEADER* mask,
                         CQelObjProgress* progress, POINT origin = {0, 0},
                         const QelQuantizeBefore* before = nullptr);
    // Builds the palette from every colour counted so far and sets m_nLeafs.
    BOOL FillPalette();
    // A new palette image of the image's size in output: 1 bit for up to 2 colours, 4 for up to
    // 16, else 8, with the palette (m_nLeafs entries) in its colour table. Masked pixels get
    // index 0. dither is kQelDitherPattern to dither (any other value maps to the nearest
    // colours) with intensity 0..100; origin is the image's position on the banner, which
    // anchors the pattern. before (optional) is the image mapped by the call just before with
    // the same settings; the output is the same with it or without. FALSE, output null, when no
    // palette is built, nothing is attached, the mask does not fit or memory runs out.
    BOOL DitherBitmap(const CQelObjImage* image, const BITMAPINFOHEADER* mask, DibPtr& output,
                      int dither, int intensity, CQelObjProgress* progress, POINT origin = {0, 0},
                      const QelQuantizeBefore* before = nullptr);
    // DitherBitmap for every item in order, each handed the item before it (the first item
    // before, as for DitherBitmap), with the rows shared out among the processor's cores. The
    // outputs are those of DitherBitmap. progress (optional) counts the rows of all items.
    // FALSE, every output null, when an item cannot be mapped.
    BOOL DitherBitmaps(std::vector<QelQuantizeItem>& items, int dither, int intensity,
                       const QelQuantizeBefore* before = nullptr,
                       CQelObjProgress* progress = nullptr);

private:
    // Whether before wraps the DIB last (the last image counted or mapped) and lies where
    // image does.
    static bool Repeats(const QelQuantizeBefore* before, const BITMAPINFOHEADER* last,
                        const CQelObjImage* image, POINT origin);
    // Adds the counts held back for pixels that repeated.
    void AddHeldCounts();
    // Drops the mappers and what the last mapping was.
    void ForgetMapping();
    // Makes the mapper with the settings unless it has them already. Returns whether it was
    // kept.
    bool PrepareMapper(bool dithers, int intensity);
    // A palette image of the size with the palette in its colour table, or null.
    DibPtr NewMappedImage(int width, int height) const;

    int m_nMaxColors;
    bool m_bPaletteReady = false;
    std::unique_ptr<QelQuantize::CColorHistogram> m_pHistogram;
    std::vector<uint32_t> m_palette;
    // Made at the first mapping after FillPalette and kept while the dither settings stay, so
    // the decisions it keeps serve every image and every band of rows mapped at once.
    std::unique_ptr<QelQuantize::CPaletteSearch> m_pSearch;
    std::unique_ptr<QelQuantize::CPatternDither> m_pMapper;
    // Pixels that kept their colour from image to image, each with its colour and the pixels
    // of it not yet added to the histogram (a colour that is already there, so the order of
    // the histogram's colours does not change when they are added later).
    std::vector<uint32_t> m_heldColour;
    std::vector<uint64_t> m_heldCount;
    const BITMAPINFOHEADER* m_pLastPicked = nullptr;
    // The last mapping: its image and what it gave.
    const BITMAPINFOHEADER* m_pLastMapped = nullptr;
    const BITMAPINFOHEADER* m_pLastMapping = nullptr;
};
