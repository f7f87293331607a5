/*
 * Reads and writes TIFF files held in memory, with libtiff working through the Stream callbacks on
 * a MemoryStream. Loading checks the strip list, reads the directory into a Layout, checks that
 * the stored data can be there, then takes one of three paths: 8-bit RGB lines, palette lines, or
 * libtiff's RGBA reader for the rest. The first two share ReadLines, which builds the image row by
 * row. Saving sets the tags, writes the scanlines as LZW and closes the file. The stream must
 * outlive the TIFF handle that uses it.
 */
#include "qel/imageio/codecs/TiffCodec.h"

#include "qel/imageio/codecs/TiffStrips.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/detail/RowStage.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace QelImageIO {

namespace {

// Largest single allocation libtiff may make for one file (strips, tiles, tag arrays), never more
// than a whole load may hold.
constexpr tmsize_t kMaxTiffAlloc =
    static_cast<tmsize_t>(std::min<uint64_t>(uint64_t(256) << 20, kMaxLoadBytes));

// A file in memory for libtiff's client interface: read-only over the input, or growing for
// output.
struct MemoryStream {
    // Read only when out is null; StreamWrite refuses a stream without out.
    const BYTE* data = nullptr;
    std::vector<BYTE>* out = nullptr;
    // For output this follows out->size() after each write, so that seeking from the end and
    // StreamSize stay right.
    uint64_t size = 0;
    uint64_t pos = 0;
};

tmsize_t StreamRead(thandle_t handle, void* buffer, tmsize_t length) {
    auto* s = static_cast<MemoryStream*>(handle);
    // At or past the end the answer is 0 bytes, and a read that crosses the end is cut short;
    // libtiff sees the lower count and treats it as a failed read.
    if (length <= 0 || s->pos >= s->size)
        return 0;
    const uint64_t n = std::min<uint64_t>(uint64_t(length), s->size - s->pos);
    std::memcpy(buffer, (s->out ? s->out->data() : s->data) + s->pos, static_cast<size_t>(n));
    s->pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t StreamWrite(thandle_t handle, void* buffer, tmsize_t length) {
    auto* s = static_cast<MemoryStream*>(handle);
    if (!s->out || length < 0)
        return -1;
    // libtiff goes back to patch offsets it wrote earlier, so a write may land inside existing
    // data; the vector grows only when the end moves. After a seek beyond the end, resize fills
    // the gap with zeros.
    const uint64_t end = s->pos + uint64_t(length);
    if (end > kMaxFileBytes)
        return -1;
    // libtiff is C code, which an exception must not cross, so running out of memory becomes a
    // failed write.
    try {
        if (end > s->out->size())
            s->out->resize(static_cast<size_t>(end));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(s->out->data() + s->pos, buffer, static_cast<size_t>(length));
    s->pos = end;
    s->size = s->out->size();
    return length;
}

toff_t StreamSeek(thandle_t handle, toff_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(handle);
    uint64_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->size : 0;
    // The offset is tested by itself first, so that a huge value cannot wrap the sum round to a
    // small position. Moving beyond the current size is allowed.
    if (offset > kMaxFileBytes || base + offset > kMaxFileBytes)
        return static_cast<toff_t>(-1);
    s->pos = base + offset;
    return s->pos;
}

// Nothing to release: the bytes belong to whoever made the stream.
int StreamClose(thandle_t) {
    return 0;
}
toff_t StreamSize(thandle_t handle) {
    return static_cast<MemoryStream*>(handle)->size;
}
// An input is mapped as it lies in memory, as libtiff maps files it reads from disk.
int StreamMap(thandle_t handle, void** base, toff_t* size) {
    auto* s = static_cast<MemoryStream*>(handle);
    // Returning 0 makes libtiff use the read and seek callbacks instead. An output vector could
    // not be lent this way, as growing it may move its storage.
    if (s->out || !s->data)
        return 0;
    *base = const_cast<BYTE*>(s->data);
    *size = s->size;
    return 1;
}
void StreamUnmap(thandle_t, void*, toff_t) {}

// libtiff's messages go nowhere; the result codes say what went wrong.
int Quiet(TIFF*, void*, const char*, const char*, va_list) {
    // A non-zero result tells libtiff the message has been dealt with, so it does not go on to the
    // global handlers.
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// libtiff keeps the address of stream, not a copy, so the stream must stay in place until the
// handle closes. The options are copied during the open and can be freed at once, whether or not
// it succeeded.
TiffPtr OpenStream(MemoryStream& stream, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAlloc);
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tif = TIFFClientOpenExt("memory", mode, &stream, StreamRead, StreamWrite, StreamSeek,
                                  StreamClose, StreamSize, StreamMap, StreamUnmap, options);
    TIFFOpenOptionsFree(options);
    return TiffPtr(tif);
}

// Straight colour from colour multiplied by alpha.
BYTE Unpremultiply(BYTE c, BYTE a) {
    // With no alpha there is no colour to recover, and the division below would be by zero.
    if (a == 0)
        return 0;
    // Adding half of a rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128. A
    // colour greater than its alpha, such as 200 with 100, would give 510 and is held at 255.
    return static_cast<BYTE>(std::min(255, (c * 255 + a / 2) / a));
}

// The initial values stand for tags the file leaves out. alpha says the first extra sample is an
// alpha channel; associated says the colours were multiplied by it.
struct Layout {
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, photometric = 0, planar = PLANARCONFIG_CONTIG;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    bool alpha = false, associated = false;
};

// Strips read line by line into a new image of the depth, convert(line, row) turning each line
// into a row of it.
template <class Convert>
QELRESULT ReadLines(TIFF* tif, const Layout& l, CLoadContext& ctx, int bits, size_t lineBytes,
                    DibPtr& out, Convert convert) {
    std::vector<BYTE> line(static_cast<size_t>(TIFFScanlineSize64(tif)));
    // convert reads lineBytes from the buffer, so a shorter scanline would send it past the end.
    if (line.size() < lineBytes)
        return QEL_E_BADFORMAT;
    QELRESULT error = QEL_OK;
    CRowStage stage(ctx, l.width, l.height, bits);
    for (uint32_t y = 0; y < l.height; ++y) {
        // The line is decoded before a row is asked for, so data that stops early fails before the
        // stage is asked to hold more.
        if (TIFFReadScanline(tif, line.data(), y, 0) < 0)
            return QEL_E_BADFORMAT;
        BYTE* row = stage.Row(y, error);
        if (!row)
            return error;
        convert(line.data(), row);
        ctx.Progress().ReportRow(y, l.height);
    }
    out = stage.Take(error);
    return out ? QEL_OK : error;
}

// 8-bit RGB or RGBA.
QELRESULT ReadRgbLines(TIFF* tif, const Layout& l, CLoadContext& ctx, DibPtr& out) {
    // Alpha only as a fourth sample, whatever the extra-samples tag claims.
    const bool alpha = l.samples == 4;
    return ReadLines(tif, l, ctx, alpha ? 32 : 24, size_t(l.width) * l.samples, out,
                     [&](const BYTE* s, BYTE* d) {
                         for (uint32_t x = 0; x < l.width; ++x, s += l.samples) {
                             if (alpha) {
                                 const BYTE a = s[3];
                                 // TIFF stores red, green, blue and a DIB blue, green, red, so
                                 // samples 2 and 0 change places.
                                 d[0] = l.associated ? Unpremultiply(s[2], a) : s[2];
                                 d[1] = l.associated ? Unpremultiply(s[1], a) : s[1];
                                 d[2] = l.associated ? Unpremultiply(s[0], a) : s[0];
                                 d[3] = a;
                                 d += 4;
                             } else {
                                 d[0] = s[2], d[1] = s[1], d[2] = s[0];
                                 d += 3;
                             }
                         }
                     });
}

// Palette images of 1, 4 or 8 bits: rows are stored as in a DIB.
QELRESULT ReadPaletteLines(TIFF* tif, const Layout& l, CLoadContext& ctx, DibPtr& out) {
    // These arrays belong to libtiff and last as long as tif stays open, so they can still be used
    // after the lines are read.
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
        return QEL_E_BADFORMAT;
    // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2.
    const size_t rowBytes = (size_t(l.width) * l.bits + 7) / 8;
    DibPtr dib;
    const QELRESULT r = ReadLines(tif, l, ctx, l.bits, rowBytes, dib,
                                  [&](const BYTE* s, BYTE* d) { std::memcpy(d, s, rowBytes); });
    if (r != QEL_OK)
        return r;
    const int count = 1 << l.bits;
    // Old writers stored 8-bit values in the 16-bit map.
    bool eightBit = true;
    // One value above 255 in any channel is enough to show a true 16-bit map. Then the high byte
    // is kept, so 65535 becomes 255; otherwise the values are used as they are.
    for (int i = 0; i < count; ++i)
        if (red[i] > 255 || green[i] > 255 || blue[i] > 255)
            eightBit = false;
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(dib.get() + 1);
    for (int i = 0; i < count; ++i) {
        const int shift = eightBit ? 0 : 8;
        palette[i] =
            RGBQUAD{static_cast<BYTE>(blue[i] >> shift), static_cast<BYTE>(green[i] >> shift),
                    static_cast<BYTE>(red[i] >> shift), 0};
    }
    out = std::move(dib);
    return QEL_OK;
}

// Any other kind through libtiff's RGBA reader, which multiplies colour by alpha.
QELRESULT ReadThroughRgba(TIFF* tif, const Layout& l, CLoadContext& ctx, DibPtr& out) {
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tif, message))
        return QEL_E_UNSUPPORTED;
    const uint64_t pixels = uint64_t(l.width) * l.height;
    CQelBudgetLease lease;
    // Four bytes per pixel are reserved before the raster is allocated: 1000 x 1000 pixels count
    // as 4000000 bytes. The raster exists alongside the DIB until the copy is done, so both weigh
    // on the budget.
    if (!lease.Take(&ctx.Budget(), pixels * 4))
        return QEL_E_TOOLARGE;
    std::vector<uint32_t> raster(static_cast<size_t>(pixels));
    // The reader turns the image so that row 0 is the top one, whatever the file's orientation.
    // The final 1 makes it stop at the first damaged strip or tile instead of returning a partial
    // picture.
    if (!TIFFReadRGBAImageOriented(tif, l.width, l.height, raster.data(), ORIENTATION_TOPLEFT, 1))
        return QEL_E_BADFORMAT;
    const int bits = l.alpha ? 32 : 24;
    QELRESULT error = QEL_OK;
    DibPtr dib = ctx.NewImage(l.width, l.height, bits, error);
    if (!dib)
        return error;
    for (uint32_t y = 0; y < l.height; ++y) {
        BYTE* d = GetDibRow(dib.get(), static_cast<int>(y));
        const uint32_t* s = raster.data() + size_t(y) * l.width;
        for (uint32_t x = 0; x < l.width; ++x, ++s) {
            const BYTE r = TIFFGetR(*s), g = TIFFGetG(*s), b = TIFFGetB(*s), a = TIFFGetA(*s);
            if (l.alpha) {
                d[0] = Unpremultiply(b, a), d[1] = Unpremultiply(g, a), d[2] = Unpremultiply(r, a);
                d[3] = a;
                d += 4;
            } else {
                d[0] = b, d[1] = g, d[2] = r;
                d += 3;
            }
        }
    }
    // Swapping with an empty vector really frees the memory, which clear() would not; only then is
    // its share of the budget returned.
    std::vector<uint32_t>().swap(raster);
    lease.Reset();
    out = std::move(dib);
    return QEL_OK;
}

// Most bytes one stored byte can become under a compression; 0 when there is no useful bound.
uint64_t MaxExpansion(uint16_t compression) {
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    case COMPRESSION_PACKBITS: // two bytes to 128
        return 64;
    case COMPRESSION_LZW: // a code of 9 bits or more to at most 4096 bytes
        // 32768 / 9 is 3640, and the added 1 rounds the bound up to 3641.
        return 4096 * 8 / 9 + 1;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return 1032;
    // Makes DataIsThere skip the comparison with the pixel count; the bounds of each strip or tile
    // are still checked.
    default:
        return 0;
    }
}

// Whether every strip or tile lies whole inside the file (libtiff refuses one that does not,
// but only when it gets to it) and, where the compression allows a bound, whether together they
// can hold the pixels.
bool DataIsThere(TIFF* tif, const Layout& l, uint64_t fileSize) {
    // Counted for every plane of a planar image.
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    if (count == 0)
        return false;
    uint64_t stored = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tif, i);
        const uint64_t bytes = TIFFGetStrileByteCount(tif, i);
        // offset is tested first so that the subtraction cannot wrap. A strip or tile without
        // stored bytes also counts as missing.
        if (bytes == 0 || offset > fileSize || bytes > fileSize - offset)
            return false;
        stored += bytes;
    }
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    const uint64_t expansion = MaxExpansion(compression);
    // A 100 x 100 image with three 8-bit samples needs 30000 bytes. Under LZW 9 stored bytes could
    // give 32769 and pass, while 8 give at most 29128 and the file is refused.
    const uint64_t pixelBytes = uint64_t(l.width) * l.height * l.samples * l.bits / 8;
    return expansion == 0 || stored * expansion >= pixelBytes;
}

} // namespace

QELRESULT LoadTiff(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    // Strips the directory does not list would cost libtiff tables as it opens the file.
    if (const QELRESULT r = CheckTiffStripList(data, size); r != QEL_OK)
        return r;
    MemoryStream stream{data, nullptr, size, 0};
    // Without strip chopping: a huge single strip is read through the mapped file as it is,
    // and a header claiming one costs no tables of chopped strips.
    TiffPtr tif = OpenStream(stream, "rc");
    if (!tif)
        return QEL_E_BADFORMAT;
    Layout l;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &l.width) ||
        !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &l.height))
        return QEL_E_BADFORMAT;
    // Zero sizes are a malformed file, while others that are not admitted are merely too large.
    if (!AdmitsSize(l.width, l.height))
        return l.width == 0 || l.height == 0 ? QEL_E_BADFORMAT : QEL_E_TOOLARGE;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &l.planar);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_ORIENTATION, &l.orientation);
    // A file without this tag is judged by its samples: three or more are taken as RGB, fewer as
    // grey with black at zero.
    if (!TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &l.photometric))
        l.photometric = l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    if (TIFFGetField(tif.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0 &&
        extra) {
        l.alpha = extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA;
        l.associated = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }

    if (!DataIsThere(tif.get(), l, size))
        return QEL_E_BADFORMAT;

    // Scanlines can be used as they come only when strips hold whole interleaved pixels, top row
    // first. Tiles, separate planes and other orientations need the RGBA reader.
    const bool lines = !TIFFIsTiled(tif.get()) && l.planar == PLANARCONFIG_CONTIG &&
                       l.orientation == ORIENTATION_TOPLEFT;
    DibPtr dib;
    QELRESULT r;
    // Four samples qualify only if the fourth is marked as alpha. The scanline size must match
    // exactly, since ReadRgbLines steps through it by width and samples.
    if (lines && l.photometric == PHOTOMETRIC_RGB && l.bits == 8 &&
        (l.samples == 3 || (l.samples == 4 && l.alpha)) &&
        TIFFScanlineSize64(tif.get()) == uint64_t(l.width) * l.samples) {
        r = ReadRgbLines(tif.get(), l, ctx, dib);
    } else if (lines && l.photometric == PHOTOMETRIC_PALETTE && l.samples == 1 &&
               (l.bits == 1 || l.bits == 4 || l.bits == 8)) {
        r = ReadPaletteLines(tif.get(), l, ctx, dib);
    } else {
        r = ReadThroughRgba(tif.get(), l, ctx, dib);
    }
    if (r != QEL_OK)
        return r;
    SetStillImage(pack, std::move(dib), nullptr);
    return QEL_OK;
}

QELRESULT SaveTiff(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                   CProgressReporter& progress) {
    CDibSource src;
    QELRESULT r = src.Attach(pack.m_pDib);
    if (r != QEL_OK)
        return r;
    out.clear();
    // Declared before tif so that it is destroyed after it; closing the file may still write
    // through the stream.
    MemoryStream stream{nullptr, &out, 0, 0};
    TiffPtr tif = OpenStream(stream, "w");
    if (!tif)
        return QEL_E_NOMEMORY;
    TIFF* t = tif.get();
    const bool palette = src.IsPalette(), alpha = src.BitCount() == 32;
    const uint16_t samples = palette ? 1 : alpha ? 4 : 3;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(src.Width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(src.Height()));
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    // Has to be set before the colour map, because libtiff takes the number of map entries from
    // the bit depth.
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(palette ? src.BitCount() : 8));
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    std::vector<uint16_t> map;
    if (palette) {
        const int count = 1 << src.BitCount();
        map.resize(size_t(count) * 3);
        for (int i = 0; i < count; ++i) {
            const RGBQUAD c = src.PaletteEntry(i);
            // Multiplying by 257 spreads 0..255 over 0..65535: 128 becomes 32896, whose high byte
            // is 128 again. Any non-zero colour thus exceeds 255, so ReadPaletteLines does not
            // take the map for an 8-bit one.
            map[i] = uint16_t(c.rgbRed * 257);
            map[count + i] = uint16_t(c.rgbGreen * 257);
            map[2 * count + i] = uint16_t(c.rgbBlue * 257);
        }
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data() + count, map.data() + 2 * count);
    } else {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        // Stores each sample as its difference from the pixel to the left, which LZW packs better
        // in smooth images. libtiff knows this tag only once a compression that supports it is
        // set, as done above.
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        if (alpha) {
            // DIB alpha is written as it stands, with colours not multiplied by it, so loading
            // leaves them unchanged.
            const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
        }
    }
    // The default depends on the size of a scanline, so width, samples and depth have to be set by
    // now.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    const size_t rowBytes =
        palette ? (size_t(src.Width()) * src.BitCount() + 7) / 8 : size_t(src.Width()) * samples;
    std::vector<BYTE> bgra(size_t(src.Width()) * 4), line(rowBytes);
    for (int y = 0; y < src.Height(); ++y) {
        if (palette) {
            std::memcpy(line.data(), src.Row(y), rowBytes);
        } else {
            src.ReadBgra(y, bgra.data());
            BYTE* d = line.data();
            for (int x = 0; x < src.Width(); ++x, d += samples) {
                // Back from blue, green, red to TIFF's order; for 24-bit output d moves by three
                // and the alpha byte is left behind.
                d[0] = bgra[4 * x + 2], d[1] = bgra[4 * x + 1], d[2] = bgra[4 * x];
                if (alpha)
                    d[3] = bgra[4 * x + 3];
            }
        }
        if (TIFFWriteScanline(t, line.data(), uint32_t(y), 0) < 0)
            return QEL_E_BADFORMAT;
        progress.ReportRow(y, src.Height());
    }
    if (!TIFFWriteDirectory(t))
        return QEL_E_BADFORMAT;
    // Closing lets libtiff finish with the stream while out and the stream both still exist.
    tif.reset();
    return QEL_OK;
}

} // namespace QelImageIO
