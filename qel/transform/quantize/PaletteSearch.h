// Nearest palette colour by the quantiser's metric, exact, through a grid of candidate lists.
// The colour cube is cut into cells of 32 x 32 x 32 levels. A cell's list, made the first time a
// colour of the cell is looked up, holds the palette entries that can be nearest to some colour
// of the cell: those whose distance to the cell is at most the smallest distance within which
// some entry covers the whole cell. The list is sorted by that distance, so a search stops at the
// first entry that lies farther than the best found. Few cells are visited by one image, and a
// list holds a handful of entries.
#pragma once

#include <cstdint>
#include <vector>

namespace QelQuantize {

class CPaletteSearch {
public:
    // palette: colours as 0x00RRGGBB.
    explicit CPaletteSearch(const std::vector<uint32_t>& palette);

    // Index into the palette of the colour nearest to (r, g, b), each 0..255; 0 for an empty
    // palette. Ties go to the lower index.
    int Nearest(int r, int g, int b);

private:
    static constexpr int kCellBits = 5, kCellsPerAxis = 256 >> kCellBits;

    struct Candidate {
        int near; // distance from the entry to the cell
        int r, g, b, index;
    };
    struct Span {
        int32_t first = -1, count = 0;
    };

    const Span& CellOf(int r, int g, int b);

    std::vector<uint32_t> m_palette;
    std::vector<Span> m_cells;
    std::vector<Candidate> m_candidates;
    std::vector<Candidate> m_scratch;
};

} // namespace QelQuantize
