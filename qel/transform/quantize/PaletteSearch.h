// Nearest palette colour by the quantiser's metric, exact, through two grids of candidate lists.
// A cell's list holds the palette entries that can be nearest to some colour of the cell: those
// whose distance to the cell is at most the smallest distance within which some entry covers the
// whole cell. The list is sorted by that distance, so a search stops at the first entry that lies
// farther than the best found. The colour cube is cut into coarse cells of 32 levels a side, each
// cut again into fine cells of 16 levels a side. A list is made the first time a colour of its
// cell is looked up: a coarse cell's from the palette, a fine cell's from its coarse cell's list,
// which holds every entry the fine list can need. Photographs look up many colours and a fine
// list holds a few entries.
#pragma once

#include <cstddef>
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
    static constexpr int kCoarseBits = 5, kFineBits = 4;

    struct Candidate {
        int near; // distance from the entry to the cell
        int r, g, b, index;
    };
    struct Span {
        int32_t first = -1, count = 0;
    };

    const Span& FineCellOf(int r, int g, int b);
    const Span& CoarseCellOf(int r, int g, int b);
    // The list of the cell of size levels a side from (lr, lg, lb), chosen among the count
    // entries at from, appended to the candidates (from may point into them: it is read
    // before anything is appended).
    Span MakeList(int lr, int lg, int lb, int size, const Candidate* from, size_t count);

    std::vector<Candidate> m_palette; // every entry, its distance unused
    std::vector<Span> m_coarse, m_fine;
    std::vector<Candidate> m_candidates;
    std::vector<Candidate> m_scratch;
};

} // namespace QelQuantize
