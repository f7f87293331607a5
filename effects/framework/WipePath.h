// The outline a path wipe builds: AGG's path of double vertices in blocks of 256, the vector
// library's path type (the library checks that the two agree). Only AGG's path header, so a
// program that uses the effects needs none of the vector library's headers.
#pragma once

#include <agg_path_storage.h>

namespace QelImgEffectLib {

using CWipePath = agg::path_base<agg::vertex_block_storage<double, 8, 256>>;

} // namespace QelImgEffectLib
