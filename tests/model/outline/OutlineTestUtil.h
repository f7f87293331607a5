// Helpers of the outline tests: reading a path back as figures and moving records through
// memory files.
#pragma once

#include "model/outline/PathGear.h"
#include "platform/BinaryIO.h"

#include <agg_basics.h>
#include <gtest/gtest.h>

#include <vector>

struct SFigure {
    std::vector<double> xs;
    std::vector<double> ys;
    bool closed = false;
    int moveTos = 0; // move-to commands inside the figure (1 for a well-formed one)
};

// The figures of a path: each starts at a move-to and ends at an end-of-polygon entry or the
// next move-to.
inline std::vector<SFigure> ReadFigures(const QelVecLib::CQelPathStorage& path) {
    std::vector<SFigure> figs;
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x = 0, y = 0;
        const unsigned cmd = path.vertex(i, &x, &y);
        if (agg::is_vertex(cmd) && (agg::is_move_to(cmd) || figs.empty() || figs.back().closed))
            figs.emplace_back();
        if (figs.empty())
            continue;
        SFigure& f = figs.back();
        if (agg::is_vertex(cmd)) {
            f.moveTos += agg::is_move_to(cmd) ? 1 : 0;
            f.xs.push_back(x);
            f.ys.push_back(y);
        } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd)) {
            f.closed = true;
        }
    }
    return figs;
}

inline QelVecLib::CQelPathStorage PathOf(const CPathGear& gear) {
    QelVecLib::CQelPathStorage path;
    gear.AddToPath(path);
    return path;
}

inline std::vector<BYTE> SaveBytes(const CPathGear& gear) {
    CMemFile f;
    EXPECT_TRUE(gear.Save(f));
    return f.Data();
}

// A memory file holding the record after its type id, bytes [4, end) of a saved record.
inline CMemFile RecordBody(const std::vector<BYTE>& saved, size_t end) {
    return CMemFile(std::vector<BYTE>(saved.begin() + 4, saved.begin() + end));
}
