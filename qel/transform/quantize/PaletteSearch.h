// Nearest palette colour by the quantiser's metric, exact, through two grids of candidate lists.
// A cell's list holds the palette entries that can be nearest to some colour of the cell: those
// whose distance to the cell is at most the smallest distance within which some entry covers the
// whole cell. The list is sorted by that distance, so a search stops at the first entry that lies
// farther than the best found. The colour cube is cut into coarse cells of 32 levels a side, each
// cut again into fine cells of 16 levels a side. A list is made the first time a colour of its
// cell is looked up: a coarse cell's from the palette, a fine cell's from its coarse cell's list,
// which holds every entry the fine list can need. Photographs look up many colours and a fine
// list holds a few entries. Several threads may search at once: a list is made once, by the
// first thread to need it, and read by all.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace QelQuantize {

class CPaletteSearch {
public:
    // palette: colours as 0x00RRGGBB.
    explicit CPaletteSearch(const std::vector<uint32_t>& palette);
    ~CPaletteSearch();
    CPaletteSearch(const CPaletteSearch&) = delete;
    CPaletteSearch& operator=(const CPaletteSearch&) = delete;

    // Index into the palette of the colour nearest to (r, g, b), each 0..255; 0 for an empty
    // palette. Ties go to the lower index.
    int Nearest(int r, int g, int b);

private:
    static constexpr int kCoarseBits = 5, kFineBits = 4;
    // Locks for the making of lists, each for a share of the coarse cells and their fine cells.
    static constexpr size_t kLocks = 64;

    struct Candidate {
        int near; // distance from the entry to the cell
        int r, g, b, index;
    };
    // A cell's list, set once: its entries, then (released after them) where they start.
    struct List {
        std::atomic<const Candidate*> first{nullptr};
        int32_t count = 0;
    };

    const List& FineCellOf(int r, int g, int b);
    // Makes the list of a fine cell, and that of its coarse cell when there is none yet.
    const List& MakeFine(int r, int g, int b);
    // Sets the list of the cell of size levels a side from (lr, lg, lb), chosen among the count
    // entries at from; scratch is room to work in.
    void MakeList(List& list, int lr, int lg, int lb, int size, const Candidate* from, size_t count,
                  std::vector<Candidate>& scratch);

    std::vector<Candidate> m_palette; // every entry, its distance unused
    std::unique_ptr<List[]> m_coarse, m_fine;
    std::mutex m_locks[kLocks];
    std::mutex m_storeLock;
    std::vector<std::unique_ptr<Candidate[]>> m_store; // the entries of every list made
};

} // namespace QelQuantize
