// Common bodies of the fuzz targets of the small-format codecs (qel/imageio/formats/): decode
// under low limits, check the promises of a result, and write back and read again what the
// format can save.
#pragma once

#include "fuzz/FuzzTarget.h"
#include "qel/imageio/formats/RasterImage.h"

#include <vector>

namespace FormatFuzz {

using Decoder = QelFormats::FormatResult (*)(const BYTE*, size_t, QelFormats::RasterImage&,
                                             const QelFormats::DecodeLimits&);

// Raster formats: small images only, so the fuzzer explores code instead of allocating.
inline QelFormats::DecodeLimits RasterLimits() {
    QelFormats::DecodeLimits limits;
    limits.maxPixels = uint64_t(1) << 22;
    return limits;
}

// Metafiles paint each record over the picture: keep the picture small.
inline QelFormats::DecodeLimits MetafileLimits() {
    QelFormats::DecodeLimits limits;
    limits.maxDimension = 512;
    limits.maxPixels = uint64_t(1) << 16;
    return limits;
}

// Decodes and checks: a failure leaves nothing, a success a whole image within the limits.
inline bool DecodeChecked(Decoder decode, const uint8_t* data, size_t size,
                          const QelFormats::DecodeLimits& limits, QelFormats::RasterImage& image) {
    const QelFormats::FormatResult r = decode(data, size, image, limits);
    if (r != QelFormats::FormatResult::ok) {
        FUZZ_CHECK(image.IsEmpty() && image.pixels.empty());
        return false;
    }
    FUZZ_CHECK(limits.Admits(image.width, image.height));
    FUZZ_CHECK(image.pixels.size() == image.RowBytes() * size_t(image.height));
    if (!image.hasAlpha)
        for (size_t i = 3; i < image.pixels.size(); i += 4)
            FUZZ_CHECK(image.pixels[i] == 255);
    return true;
}

// Writes the image and reads it back: the colours must survive (alpha too when kept).
template <class Encode>
void CheckRoundTrip(Decoder decode, Encode encode, const QelFormats::RasterImage& image,
                    bool keepsAlpha) {
    std::vector<BYTE> file;
    FUZZ_CHECK(encode(image, file) == QelFormats::FormatResult::ok);
    QelFormats::RasterImage back;
    FUZZ_CHECK(decode(file.data(), file.size(), back, {}) == QelFormats::FormatResult::ok);
    FUZZ_CHECK(back.width == image.width && back.height == image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        if (i % 4 != 3 || keepsAlpha)
            FUZZ_CHECK(back.pixels[i] == image.pixels[i]);
}

} // namespace FormatFuzz
