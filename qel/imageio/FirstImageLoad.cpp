/*
 * Loads only the first image of a file or memory block, within limits on side length and bytes.
 * ProbeHeader reads the header first, so a picture with a known excessive size is refused before
 * its pixels are decoded. LoadProbed then picks the way by format: metafiles are played into a
 * 32-bit raster, an animated cursor is loaded through its embedded icon, and the rest goes to
 * LoadFromMemory. The pack's m_nFormat must be set beforehand.
 */
#include "qel/imageio/QelImageIO.h"
#include "qel/imageio/QelImageProbe.h"
#include "qel/imageio/codecs/RasterBridge.h"
#include "qel/imageio/detail/FileBytes.h"
#include "qel/imageio/detail/MemoryLoad.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/formats/EmfReader.h"
#include "qel/imageio/formats/WmfReader.h"
#include "qel/imageio/probe/HeaderProbe.h"

#include <cstring>
#include <new>
#include <vector>

using namespace QelImageIO;

namespace {

bool WithinLimits(const SQelImageHeader& header, const SQelFirstImageLimits& limits) {
    // Four bytes are counted per pixel whatever the depth, so 1000 x 500 needs 2,000,000 bytes.
    // The product is taken in 64 bits because 40000 x 40000 x 4 would not fit in 32.
    return header.m_nWidth <= limits.m_nMaxSide && header.m_nHeight <= limits.m_nMaxSide &&
           uint64_t(header.m_nWidth) * uint64_t(header.m_nHeight) * 4 <= limits.m_nMaxBytes;
}

// A metafile played within the limits into a 32-bit image.
QELRESULT PlayMetafile(CQelImageInfoPack& pack, const BYTE* data, size_t size,
                       const SQelFirstImageLimits& limits) {
    QelFormats::DecodeLimits decodeLimits;
    decodeLimits.maxDimension = limits.m_nMaxSide;
    // This is the same four bytes per pixel as in WithinLimits, applied by the decoder itself,
    // which matters when the probe gave no size.
    decodeLimits.maxPixels = limits.m_nMaxBytes / 4;
    QelFormats::RasterImage raster;
    const QelFormats::FormatResult result =
        pack.m_nFormat == QEL_FORMAT_WMF ? QelFormats::DecodeWmf(data, size, raster, decodeLimits)
                                         : QelFormats::DecodeEmf(data, size, raster, decodeLimits);
    QELRESULT r = ToQelResult(result);
    if (r != QEL_OK)
        return r;
    // The copy below reads RowBytes() from every row, so the pixel buffer must have exactly that
    // length times the height.
    if (raster.IsEmpty() || raster.pixels.size() != raster.RowBytes() * size_t(raster.height))
        return QEL_E_BADFORMAT;
    DibPtr dib(CreateDibImage(raster.width, raster.height, 32, 0));
    if (!dib)
        return QEL_E_NOMEMORY;
    for (int y = 0; y < raster.height; ++y)
        std::memcpy(GetDibRow(dib.get(), y), raster.Row(y), raster.RowBytes());
    SetStillImage(pack, std::move(dib), nullptr);
    return QEL_OK;
}

// A load of the first image whose working memory stays within twice the image limit (the image
// and one copy).
QELRESULT LoadWithin(CQelImageInfoPack& pack, const BYTE* data, size_t size,
                     const SQelFirstImageLimits& limits) {
    CQelLoadBudget budget(2 * limits.m_nMaxBytes);
    return LoadFromMemory(&pack, data, size, nullptr, budget, ELoadScope::kFirstImage);
}

QELRESULT LoadProbed(CQelImageInfoPack& pack, const BYTE* data, size_t size,
                     const SProbeDetail& probe, const SQelFirstImageLimits& limits) {
    switch (pack.m_nFormat) {
    case QEL_FORMAT_WMF:
    case QEL_FORMAT_EMF:
        return PlayMetafile(pack, data, size, limits);
    case QEL_FORMAT_ANI: {
        // The first step is an icon file of its own.
        const LONG format = pack.m_nFormat;
        // LoadFromMemory chooses its decoder by m_nFormat, so the pack poses as an icon during the
        // load. The format is put back on success and failure alike.
        pack.m_nFormat = QEL_FORMAT_ICO;
        const QELRESULT r =
            LoadWithin(pack, data + probe.embeddedOffset, size_t(probe.embeddedSize), limits);
        pack.m_nFormat = format;
        return r;
    }
    default:
        return LoadWithin(pack, data, size, limits);
    }
}

} // namespace

QELRESULT ProbeImageHeader(const BYTE* data, size_t size, LONG format, SQelImageHeader& header) {
    SProbeDetail detail;
    const QELRESULT r = ProbeHeader(CMemorySource(data, size), format, detail);
    // The header is passed on even when the probe fails, so the result code decides whether it
    // counts.
    header = detail.header;
    return r;
}

QELRESULT ProbeImageFile(const std::string& path, LONG format, SQelImageHeader& header) {
    // Emptied first, so a file that does not open leaves no old values behind.
    header = SQelImageHeader{};
    CFileSource source(path);
    if (!source.IsOpen())
        return QEL_E_OPENFILE;
    SProbeDetail detail;
    const QELRESULT r = ProbeHeader(source, format, detail);
    header = detail.header;
    return r;
}

QELRESULT LoadFirstImageFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                                   const SQelFirstImageLimits& limits) {
    if (!pack || (!data && size))
        return QEL_E_INVALIDARG;
    // Earlier images go before any check on the new data, so a refused load leaves the pack
    // without images.
    pack->DestroyAllDibs();
    pack->DeleteChain();
    if (size > limits.m_nMaxBytes)
        return QEL_E_TOOLARGE;
    SProbeDetail probe;
    QELRESULT r = ProbeHeader(CMemorySource(data, size), pack->m_nFormat, probe);
    if (r != QEL_OK)
        return r;
    // When the header gives no size, the load goes on and the limits handed to the decoders have
    // to hold.
    if (probe.header.m_bSizeKnown && !WithinLimits(probe.header, limits))
        return QEL_E_TOOLARGE;
    // Playing a metafile allocates outside LoadFromMemory, which has a handler of its own, so
    // running out of memory is turned into a result code here too.
    try {
        r = LoadProbed(*pack, data, size, probe, limits);
    } catch (const std::bad_alloc&) {
        r = QEL_E_NOMEMORY;
    }
    if (r != QEL_OK) {
        pack->DestroyAllDibs();
        pack->DeleteChain();
    }
    return r;
}

QELRESULT LoadFirstImage(CQelImageInfoPack* pack, const SQelFirstImageLimits& limits) {
    if (!pack)
        return QEL_E_INVALIDARG;
    pack->DestroyAllDibs();
    pack->DeleteChain();
    const std::string path = pack->GetPath();
    if (path.empty())
        return QEL_E_INVALIDARG;
    // The file's bytes are held against a budget of their own, the limit on what is read.
    CQelLoadBudget budget(limits.m_nMaxBytes);
    CQelBudgetLease lease;
    std::vector<BYTE> bytes;
    if (const QELRESULT r = QelImageIO::ReadFileBytes(path, bytes, budget, lease); r != QEL_OK)
        return r;
    // An empty file may give a null pointer with size 0, which the argument check there lets
    // through to the probe.
    return LoadFirstImageFromMemory(pack, bytes.data(), bytes.size(), limits);
}
