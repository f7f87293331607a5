/*
 * Finds an image's width, height and bit depth from its header fields, without decoding pixels.
 * ProbeHeader clears the result and picks one probe by format code; the probe walks the file's
 * structure through the byte source, where a read past the end or over the read budget returns
 * false. Sizes go through Known, which range-checks them and fills the header. The two metafile
 * probes only confirm the type and leave the header at its defaults. PNG and bitmap header parsing
 * is shared with the icon probe, and the icon probe with the animation one.
 */
#include "qel/imageio/probe/HeaderProbe.h"

#include "qel/imageio/QelImageFormat.h"

#include <cstdlib>
#include <cstring>

namespace QelImageIO {

namespace {

// Sizes arrive as 64-bit values so that unsigned fields and differences keep their true value
// until checked; only then are they narrowed to LONG. On refusal out is left untouched.
bool Known(SProbeDetail& out, int64_t width, int64_t height, int bits) {
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX || bits <= 0)
        return false;
    out.header.m_nWidth = LONG(width);
    out.header.m_nHeight = LONG(height);
    out.header.m_nBitCount = bits;
    out.header.m_bSizeKnown = true;
    return true;
}

bool Magic(const CByteSource& src, uint64_t offset, const char* text) {
    const size_t n = std::strlen(text);
    char buf[16] = {};
    // The length test comes first, so text longer than buf fails before anything is read into it.
    return n <= sizeof(buf) && src.ReadAt(offset, buf, n) && std::memcmp(buf, text, n) == 0;
}

// A BITMAPINFOHEADER (or the older 12-byte core header) at the offset; heightDivisor 2 for the
// colour and mask rows of an icon image.
bool ProbeDibHeader(const CByteSource& src, uint64_t at, int heightDivisor, SProbeDetail& out) {
    DWORD headerSize = 0;
    if (!src.LE(at, headerSize))
        return false;
    if (headerSize == 12) {
        // The core header stores 16-bit sizes, so its fields sit at other offsets than in the
        // longer header.
        WORD w = 0, h = 0, bits = 0;
        return src.LE(at + 4, w) && src.LE(at + 6, h) && src.LE(at + 10, bits) &&
               Known(out, w, h / heightDivisor, bits);
    }
    LONG w = 0, h = 0;
    WORD bits = 0;
    // The bit count occupies bytes 14 and 15, so a header shorter than 16 bytes cannot hold it.
    if (headerSize < 16 || !src.LE(at + 4, w) || !src.LE(at + 8, h) || !src.LE(at + 14, bits))
        return false;
    // A top-down bitmap has a negative height. It is widened before taking the absolute value,
    // because the lowest 32-bit value has no positive 32-bit counterpart. In an icon, a stored
    // height of 64 with divisor 2 gives 32.
    return Known(out, w, std::llabs(int64_t(h)) / heightDivisor, bits);
}

bool IsPng(const CByteSource& src, uint64_t at) {
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    BYTE buf[8];
    return src.ReadAt(at, buf, 8) && std::memcmp(buf, kSignature, 8) == 0;
}

bool ProbePngAt(const CByteSource& src, uint64_t at, SProbeDetail& out) {
    DWORD w = 0, h = 0;
    BYTE depth = 0, colourType = 0;
    // The first chunk follows the 8 signature bytes: its length is at 8, its name at 12 and its
    // data from 16 on.
    if (!IsPng(src, at) || !Magic(src, at + 12, "IHDR") || !src.BE(at + 16, w) ||
        !src.BE(at + 20, h) || !src.LE(at + 24, depth) || !src.LE(at + 25, colourType))
        return false;
    int channels = 0;
    switch (colourType) {
    // Grey and palette images both store one value per pixel, so a palette image reports the depth
    // of its indices, not of its colours.
    case 0:
    case 3:
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        return false;
    }
    return Known(out, w, h, depth * channels);
}

bool ProbeBmp(const CByteSource& src, SProbeDetail& out) {
    return Magic(src, 0, "BM") && ProbeDibHeader(src, 14, 1, out);
}

// Skips GIF data sub-blocks from the offset; the offset after the terminator.
bool SkipSubBlocks(const CByteSource& src, uint64_t& at) {
    for (;;) {
        BYTE n = 0;
        if (!src.LE(at, n))
            return false;
        // Steps over the length byte and the data, so n = 5 moves by 6. The zero terminator moves
        // by 1, which leaves the offset on the next block.
        at += 1 + uint64_t(n);
        if (n == 0)
            return true;
    }
}

bool ProbeGif(const CByteSource& src, SProbeDetail& out) {
    if (!Magic(src, 0, "GIF87a") && !Magic(src, 0, "GIF89a"))
        return false;
    BYTE flags = 0;
    if (!src.LE(10, flags))
        return false;
    const bool global = flags & 0x80;
    const int globalBits = (flags & 7) + 1;
    // The fixed header takes 13 bytes and the colour table 3 bytes for each of 2^globalBits
    // colours. Flags 0xF7 give 8 bits, a table of 768 bytes and a first block at 781.
    uint64_t at = 13 + (global ? 3u << globalBits : 0);
    for (;;) {
        BYTE introducer = 0;
        if (!src.LE(at, introducer))
            return false;
        if (introducer == 0x21) { // extension: label, then sub-blocks
            at += 2;
            if (!SkipSubBlocks(src, at))
                return false;
            continue;
        }
        if (introducer != 0x2C) // the trailer, or garbage, before any image
            return false;
        WORD w = 0, h = 0;
        BYTE local = 0;
        // The size comes from the first image's own descriptor, not from the logical screen, which
        // may be larger.
        if (!src.LE(at + 5, w) || !src.LE(at + 7, h) || !src.LE(at + 9, local))
            return false;
        const bool hasLocal = local & 0x80;
        // With neither a local nor a global colour table the image has no colours, so it is
        // refused.
        if (!hasLocal && !global)
            return false;
        const int bits = hasLocal ? (local & 7) + 1 : globalBits;
        at += 10 + (hasLocal ? 3u << bits : 0);
        at += 1; // LZW minimum code size
        // The first image's data must end inside the file.
        if (!SkipSubBlocks(src, at))
            return false;
        return Known(out, w, h, bits);
    }
}

bool ProbePng(const CByteSource& src, SProbeDetail& out) {
    return ProbePngAt(src, 0, out);
}

// C4, C8 and CC fall inside the frame range but mark Huffman tables, a reserved code and
// arithmetic-coding conditioning.
bool IsStartOfFrame(BYTE marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ProbeJpeg(const CByteSource& src, SProbeDetail& out) {
    BYTE soi[2];
    if (!src.ReadAt(0, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8)
        return false;
    uint64_t at = 2;
    for (;;) {
        BYTE ff = 0, marker = 0;
        if (!src.LE(at, ff) || ff != 0xFF)
            return false;
        // Fill bytes before the marker.
        do {
            // The offset moves before the read, so the loop ends on the marker itself. For FF FF
            // C0 it reads twice and stops at C0; the increment after the loop then reaches the
            // length field.
            if (!src.LE(++at, marker))
                return false;
        } while (marker == 0xFF);
        ++at;
        // These markers stand alone with no length field; reading one would take the next marker's
        // bytes as a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD9 || marker == 0xDA) // end of image, or the scan, before any frame
            return false;
        WORD length = 0;
        // The length counts its own two bytes, so a value below 2 is malformed, and one of 0 would
        // not move the walk forward.
        if (!src.BE(at, length) || length < 2)
            return false;
        if (IsStartOfFrame(marker)) {
            BYTE precision = 0, components = 0;
            WORD h = 0, w = 0;
            // Offsets count from the length field, and height comes before width. A height of 0,
            // which JPEG lets a later marker supply, is refused by Known. Precision 8 with 3
            // components gives 24 bits.
            return src.LE(at + 2, precision) && src.BE(at + 3, h) && src.BE(at + 5, w) &&
                   src.LE(at + 7, components) && Known(out, w, h, precision * components);
        }
        at += length;
    }
}

// One value of a TIFF directory entry (SHORT or LONG, the first of its values).
bool TiffValue(const CByteSource& src, bool be, uint64_t entry, DWORD& value) {
    // An entry is 12 bytes: tag, type, count, then a 4-byte field with the values or their offset.
    // On failure value keeps what the caller had in it.
    WORD type = 0;
    DWORD count = 0;
    if (!src.Read(entry + 2, be, type) || !src.Read(entry + 4, be, count) || count == 0)
        return false;
    if (type == 3) { // SHORT: inline when two fit, else at the offset
        WORD v = 0;
        uint64_t at = entry + 8;
        // Three SHORTs, such as 8, 8, 8 bits per sample, need 6 bytes and so lie at the offset.
        // Inline values start at the front of the field in either byte order, so entry + 8 works
        // for both.
        if (count > 2) {
            DWORD offset = 0;
            if (!src.Read(entry + 8, be, offset))
                return false;
            at = offset;
        }
        if (!src.Read(at, be, v))
            return false;
        value = v;
        return true;
    }
    if (type == 4) { // LONG: inline when one fits
        uint64_t at = entry + 8;
        if (count > 1) {
            DWORD offset = 0;
            if (!src.Read(entry + 8, be, offset))
                return false;
            at = offset;
        }
        return src.Read(at, be, value);
    }
    return false;
}

bool ProbeTiff(const CByteSource& src, SProbeDetail& out) {
    bool be;
    if (Magic(src, 0, "II"))
        be = false;
    else if (Magic(src, 0, "MM"))
        be = true;
    else
        return false;
    WORD version = 0;
    DWORD directory = 0;
    WORD count = 0;
    // BigTIFF carries 43 here and has wider entries, so it is refused.
    if (!src.Read(2, be, version) || version != 42 || !src.Read(4, be, directory) ||
        !src.Read(directory, be, count))
        return false;
    // Bits per sample and samples per pixel are optional and default to 1, which makes a file
    // without them a 1-bit image.
    DWORD width = 0, height = 0, bitsPerSample = 1, samples = 1;
    bool hasWidth = false, hasHeight = false;
    for (WORD i = 0; i < count; ++i) {
        // Computed in 64 bits, so a directory offset near 4 GB cannot wrap round to the start of
        // the file.
        const uint64_t entry = uint64_t(directory) + 2 + uint64_t(i) * 12;
        WORD tag = 0;
        if (!src.Read(entry, be, tag))
            return false;
        switch (tag) {
        case 256:
            hasWidth = TiffValue(src, be, entry, width);
            break;
        case 257:
            hasHeight = TiffValue(src, be, entry, height);
            break;
        case 258:
            if (!TiffValue(src, be, entry, bitsPerSample))
                return false;
            break;
        case 277:
            if (!TiffValue(src, be, entry, samples))
                return false;
            break;
        default:
            break;
        }
    }
    // The limits of 64 keep the product within 4096, well inside an int. A zero in either factor
    // passes here but is refused by Known.
    if (!hasWidth || !hasHeight || bitsPerSample > 64 || samples > 64)
        return false;
    // Only the first channel's depth was read, so it is taken for all samples: 8 with 3 samples
    // gives 24.
    return Known(out, width, height, int(bitsPerSample * samples));
}

// The image an icon load picks: the largest, then the deepest, among the entries whose data
// declares a usable size.
bool ProbeIconAt(const CByteSource& src, uint64_t base, uint64_t size, SProbeDetail& out) {
    WORD reserved = 1, type = 0, count = 0;
    if (!src.LE(base, reserved) || !src.LE(base + 2, type) || !src.LE(base + 4, count) ||
        reserved != 0 || (type != 1 && type != 2) || count == 0)
        return false;
    bool found = false;
    SProbeDetail best;
    for (WORD i = 0; i < count; ++i) {
        // The directory header takes 6 bytes and each entry 16. The entry's own size fields are
        // not consulted; dimensions come from the image data it points to.
        const uint64_t entry = base + 6 + uint64_t(i) * 16;
        DWORD bytes = 0, offset = 0;
        if (!src.LE(entry + 8, bytes) || !src.LE(entry + 12, offset))
            return false;
        // An entry pointing into the header or past the end is skipped, so one bad entry does not
        // lose the other images.
        if (offset < 6 || offset >= size || bytes == 0)
            continue;
        SProbeDetail e;
        const uint64_t at = base + offset;
        if (!(IsPng(src, at) ? ProbePngAt(src, at, e) : ProbeDibHeader(src, at, 2, e)))
            continue;
        // A PNG entry counts as 32-bit whatever its own depth, so it wins a tie against a 24-bit
        // bitmap of equal size.
        if (IsPng(src, at))
            e.header.m_nBitCount = 32;
        const int64_t area = int64_t(e.header.m_nWidth) * e.header.m_nHeight;
        const int64_t bestArea = int64_t(best.header.m_nWidth) * best.header.m_nHeight;
        // Area decides before depth: 48 x 48 at 8 bits (2304) beats 32 x 32 at 32 bits (1024). The
        // strict comparisons keep the earlier of two equal entries.
        if (!found || area > bestArea ||
            (area == bestArea && e.header.m_nBitCount > best.header.m_nBitCount)) {
            best = e;
            found = true;
        }
    }
    // Only the header is copied; the embedded range in out belongs to ProbeAni.
    if (found)
        out.header = best.header;
    return found;
}

bool ProbeIcon(const CByteSource& src, SProbeDetail& out) {
    return ProbeIconAt(src, 0, src.Size(), out);
}

// The first "icon" chunk of the animation's "fram" list.
bool ProbeAni(const CByteSource& src, SProbeDetail& out) {
    if (!Magic(src, 0, "RIFF") || !Magic(src, 8, "ACON"))
        return false;
    // Chunks start after the RIFF id, its size and the form type. The walk is bounded by the
    // source's size, not by the RIFF size field.
    uint64_t at = 12;
    const uint64_t end = src.Size();
    while (at + 8 <= end) {
        char id[4];
        DWORD length = 0;
        if (!src.ReadAt(at, id, 4) || !src.LE(at + 4, length))
            return false;
        const uint64_t body = at + 8;
        if (std::memcmp(id, "LIST", 4) == 0 && Magic(src, body, "fram")) {
            uint64_t sub = body + 4;
            // A list that claims to run past the file is cut at its end.
            const uint64_t listEnd = std::min<uint64_t>(body + length, end);
            while (sub + 8 <= listEnd) {
                DWORD subLength = 0;
                if (!src.LE(sub + 4, subLength))
                    return false;
                if (Magic(src, sub, "icon")) {
                    // The loop condition guarantees sub + 8 <= listEnd, so the subtraction cannot
                    // wrap. Offsets inside the icon are checked against this clipped size.
                    const uint64_t size = std::min<uint64_t>(subLength, listEnd - (sub + 8));
                    if (!ProbeIconAt(src, sub + 8, size, out))
                        return false;
                    out.embeddedOffset = sub + 8;
                    out.embeddedSize = size;
                    return true;
                }
                // Chunks are padded to an even length: a length of 5 moves by 8 + 5 + 1 = 14.
                sub += 8 + uint64_t(subLength) + (subLength & 1);
            }
            // The first "fram" list decides; later lists are not searched.
            return false;
        }
        at = body + uint64_t(length) + (length & 1);
    }
    return false;
}

bool ProbePcx(const CByteSource& src, SProbeDetail& out) {
    BYTE manufacturer = 0, bits = 0, planes = 0;
    WORD xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (!src.LE(0, manufacturer) || manufacturer != 0x0A || !src.LE(3, bits) || !src.LE(4, xMin) ||
        !src.LE(6, yMin) || !src.LE(8, xMax) || !src.LE(10, yMax) || !src.LE(65, planes))
        return false;
    // The corners are inclusive, so 0 to 639 is 640 pixels. Reversed corners give zero or less in
    // 64-bit arithmetic, which Known refuses.
    return Known(out, int64_t(xMax) - xMin + 1, int64_t(yMax) - yMin + 1, bits * planes);
}

bool ProbeTga(const CByteSource& src, SProbeDetail& out) {
    BYTE mapType = 0, imageType = 0, depth = 0;
    WORD w = 0, h = 0;
    // There is no signature at the start of a TGA, so only the map flag, the image type and a
    // usable size tell it from other data.
    if (!src.LE(1, mapType) || !src.LE(2, imageType) || !src.LE(12, w) || !src.LE(14, h) ||
        !src.LE(16, depth) || mapType > 1)
        return false;
    switch (imageType) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
        return Known(out, w, h, depth);
    default:
        return false;
    }
}

bool ProbePsd(const CByteSource& src, SProbeDetail& out) {
    WORD version = 0, channels = 0, depth = 0;
    DWORD h = 0, w = 0;
    if (!Magic(src, 0, "8BPS") || !src.BE(4, version) || version != 1 || !src.BE(12, channels) ||
        !src.BE(14, h) || !src.BE(18, w) || !src.BE(22, depth) || channels == 0)
        return false;
    // Channels past the fourth are not counted: 6 channels of 8 bits report 32.
    return Known(out, w, h, depth * std::min<int>(channels, 4));
}

// Metafiles: only that the data is one; their size comes from playing them.
bool ProbeWmf(const CByteSource& src, SProbeDetail&) {
    DWORD key = 0;
    WORD type = 0, headerWords = 0;
    if (!src.LE(0, key))
        return false;
    // The placeable header takes 22 bytes before the ordinary one, whose length field must say 9
    // words.
    const uint64_t header = key == 0x9AC6CDD7u ? 22 : 0;
    return src.LE(header, type) && src.LE(header + 2, headerWords) && (type == 1 || type == 2) &&
           headerWords == 9;
}

bool ProbeEmf(const CByteSource& src, SProbeDetail&) {
    DWORD type = 0;
    return src.LE(0, type) && type == 1 && Magic(src, 40, " EMF");
}

} // namespace

QELRESULT ProbeHeader(const CByteSource& src, LONG format, SProbeDetail& out) {
    // Resetting first leaves the embedded range at zero for the formats that do not set it, and
    // leaves defaults for an unsupported format too.
    out = SProbeDetail{};
    bool ok = false;
    switch (format) {
    case QEL_FORMAT_BMP:
        ok = ProbeBmp(src, out);
        break;
    case QEL_FORMAT_GIF:
        ok = ProbeGif(src, out);
        break;
    case QEL_FORMAT_PNG:
        ok = ProbePng(src, out);
        break;
    case QEL_FORMAT_JPEG:
        ok = ProbeJpeg(src, out);
        break;
    case QEL_FORMAT_TIFF:
        ok = ProbeTiff(src, out);
        break;
    case QEL_FORMAT_ICO:
    case QEL_FORMAT_CUR:
        ok = ProbeIcon(src, out);
        break;
    case QEL_FORMAT_ANI:
        ok = ProbeAni(src, out);
        break;
    case QEL_FORMAT_PCX:
        ok = ProbePcx(src, out);
        break;
    case QEL_FORMAT_TGA:
        ok = ProbeTga(src, out);
        break;
    case QEL_FORMAT_PSD:
        ok = ProbePsd(src, out);
        break;
    case QEL_FORMAT_WMF:
        ok = ProbeWmf(src, out);
        break;
    case QEL_FORMAT_EMF:
        ok = ProbeEmf(src, out);
        break;
    default:
        return QEL_E_UNSUPPORTED;
    }
    if (!ok) {
        out = SProbeDetail{};
        return QEL_E_BADFORMAT;
    }
    return QEL_OK;
}

} // namespace QelImageIO
