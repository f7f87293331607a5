// JPEGs written by libjpeg itself, in kinds the library's own writer does not make.
#pragma once

#include "ImageTestUtil.h"

#include <jpeglib.h>

#include <functional>

namespace ImageTest {

// width x height of components samples per pixel in the colour space; fill(y, row) gives the
// rows.
Bytes LibJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality,
              bool progressive, const std::function<void(int, JSAMPLE*)>& fill);

} // namespace ImageTest
