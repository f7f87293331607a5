/*
 * Renders the pictures of a named pack into one DIB of equal cells. Build looks up the fixed
 * layout for the name, collects the image numbers the pack holds and lets RenderSheet draw them
 * row by row. The position of a number in m_ResourceIds is the cell index, so GetCellOrigin and
 * GetResourceId speak of the same picture.
 */
#include "properties/PresetSheet.h"

#include "dib/Compositing.h"
#include "model/image/ImagePacks.h"
#include "model/image/ResourceImages.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>

namespace {

struct SSheetLayout {
    const char* pack;
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
};

// Columns times rows must cover the pictures of the pack, as the sheet gets exactly that size:
// BIN_PATTERN1 has room for 4 * 12 = 48.
constexpr SSheetLayout kLayouts[] = {
    {"BIN_PATTERN1", 4, 12, 64, 64},
    {"BIN_PATTERN2", 3, 10, 25, 25},
    {"BIN_TEXTURES1", 8, 6, 64, 64},
    {"BIN_TEXTURES2", 4, 8, 64, 64},
};

const SSheetLayout* LayoutOf(const std::string& pack) {
    for (const SSheetLayout& layout : kLayouts)
        if (pack == layout.pack)
            return &layout;
    return nullptr;
}

// The image numbers of the pack in cell order.
std::vector<int> ResourceIdsOf(const std::string& pack) {
    std::vector<int> ids;
    for (const ImagePackInfo& info : kImagePacks)
        if (pack == info.name)
            for (int32_t n = info.first; n <= info.last; ++n)
                if (PackHolds(info, n))
                    ids.push_back(n);
    return ids;
}

} // namespace

void CPresetSheet::Build(COLORREF background) {
    const SSheetLayout* layout = LayoutOf(m_strPackName);
    // An unknown name leaves the previous layout and image in place.
    if (!layout)
        return;
    m_ResourceIds = ResourceIdsOf(m_strPackName);
    m_nCount = static_cast<int>(m_ResourceIds.size());
    m_nColumns = layout->columns;
    m_nRows = layout->rows;
    m_nCellWidth = layout->cellWidth;
    m_nCellHeight = layout->cellHeight;
    // Frees the old sheet first, so that two are not held at once.
    m_pImage.reset();
    m_pImage = RenderSheet(background);
}

POINT CPresetSheet::GetCellOrigin(int index) const {
    if (index < 0 || index >= m_nCount || m_nColumns <= 0)
        return POINT{-1, -1};
    // For 64-pixel cells in 4 columns, index 5 gives (64 * 1, 64 * 1) = (64, 64).
    return POINT{m_nCellWidth * (index % m_nColumns), m_nCellHeight * (index / m_nColumns)};
}

int CPresetSheet::GetResourceId(int index) const {
    if (!LayoutOf(m_strPackName) || index < 0 || index >= int(m_ResourceIds.size()))
        return -1;
    return m_ResourceIds[index];
}

DibPtr CPresetSheet::RenderSheet(COLORREF background) const {
    using namespace QelVecLib;
    if (m_ResourceIds.empty())
        return nullptr;
    DibPtr sheet(
        CreateSolidDib(m_nColumns * m_nCellWidth, m_nRows * m_nCellHeight, background, 255));
    if (!sheet)
        return nullptr;
    int column = 0, row = 0;
    for (int id : m_ResourceIds) {
        DibPtr image = LoadResourceImage(m_strPackName, id);
        if (image && image->biBitCount != 32)
            image.reset(ConvertTo32BitDib(image.get()));
        // A picture that could not be loaded or converted leaves its cell in the background
        // colour. The cell is still counted below, which keeps later pictures at their index.
        if (image && image->biWidth > 0 && image->biHeight > 0) {
            const double width = image->biWidth, height = std::abs(image->biHeight);
            // Shrinks to fit but does not enlarge. A 128 x 64 picture in a 64 x 64 cell gets t =
            // 0.5 and is drawn 64 x 32, with 16 pixels free above and below.
            const double t = width <= m_nCellWidth && height <= m_nCellHeight
                                 ? 1.0
                                 : std::min(m_nCellWidth / width, m_nCellHeight / height);
            const double x = column * m_nCellWidth + (m_nCellWidth - width * t) * 0.5;
            const double y = row * m_nCellHeight + (m_nCellHeight - height * t) * 0.5;
            CQelTransMatrix inverse = CQelTransMatrixScaling(t, t);
            inverse.Multiply(CQelTransMatrixTranslation(x, y));
            // Built as the way from picture to sheet, scaling before moving, then turned round to
            // lead from sheet pixels back to picture pixels.
            inverse.Invert();
            CQelPathStorage clip;
            clip.move_to(x, y);
            clip.line_to(x + width * t, y);
            clip.line_to(x + width * t, y + height * t);
            clip.line_to(x, y + height * t);
            clip.end_poly(agg::path_flags_close);
            TransformImage(sheet.get(), image.get(), inverse, clip, CQelTransMatrix(), 5, 1);
        }
        if (++column >= m_nColumns) {
            column = 0;
            ++row;
        }
    }
    // The grid accepts only a 24-bit sheet.
    return DibPtr(ConvertDibTo24Bits(sheet.get()));
}
