// Private: turning paths into the flattened, mapped outlines the rasteriser takes.
#pragma once

#include "qel/vector/QelVectorRender.h"

#include <vector>

namespace QelVecLib::detail {

struct Vertex {
    double x;
    double y;
    unsigned cmd;
};

bool MatrixFinite(const agg::trans_affine& m);

// Appends the outline of the path (curves flattened) mapped by the matrix. Returns false and
// appends nothing when a coordinate or the matrix is not finite or lies beyond the range the
// rasteriser handles; such a path covers nothing.
bool CollectFill(CQelPathStorage& path, const agg::trans_affine& matrix, std::vector<Vertex>& out);
// Appends the outline of the round-joined, round-capped stroke of the path, made in the path's
// own space with the given width, mapped by the matrix. A width that is not above 0 adds
// nothing.
bool CollectStroke(CQelPathStorage& path, const agg::trans_affine& matrix, double width,
                   std::vector<Vertex>& out);

} // namespace QelVecLib::detail
