/*
 * Compresses caller-supplied rows into a JPEG in memory, taking libjpeg through the order it
 * needs: error manager, create, destination, image description, settings, start, rows, finish.
 */
#include "LibJpegFiles.h"

#include <cstdlib>

namespace ImageTest {

Bytes LibJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality,
              bool progressive, const std::function<void(int, JSAMPLE*)>& fill) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so that is set first; quality and progression follow
    // because this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * components);
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    // jpeg_mem_dest got this buffer from malloc, and destroying the compressor does not release
    // it.
    std::free(buffer);
    return out;
}

} // namespace ImageTest
