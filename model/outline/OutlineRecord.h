// Reading the fields of outline records: a field is written to its target only when it was
// read in full and is well-formed, so a failed load reports FALSE without inventing values.
#pragma once

#include "platform/BinaryIO.h"

#include <cmath>

// A double that is finite (NaN and infinities make geometry meaningless downstream).
inline bool ReadFiniteLE(CFile& file, double& value) {
    double v = 0;
    if (!TryReadLE(file, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Reads doubles into the targets in order; stops at the first failure.
template <class... D> bool ReadFiniteFields(CFile& file, D&... values) {
    return (ReadFiniteLE(file, values) && ...);
}

template <class... D> void WriteDoubles(CFile& file, const D&... values) {
    (WriteLE<double>(file, values), ...);
}
