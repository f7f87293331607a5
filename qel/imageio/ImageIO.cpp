/*
 * Loads and saves images in the supported formats, choosing the codec by the pack's m_nFormat. The
 * loads here all end in LoadFromMemory, which empties the pack, decodes into it and settles the
 * memory budget; the file versions read the bytes first. Saving runs the other way:
 * SaveImageToMemory encodes the pack into a byte vector, and SaveImage writes that vector to the
 * pack's path. A failed decode leaves the pack without images and a failed encode leaves the
 * vector empty. Format and path must be set before the call.
 */
#include "qel/imageio/QelImageIO.h"

#include "qel/imageio/codecs/AniCodec.h"
#include "qel/imageio/codecs/BmpCodec.h"
#include "qel/imageio/codecs/GifCodec.h"
#include "qel/imageio/codecs/IconCodec.h"
#include "qel/imageio/codecs/JpegCodec.h"
#include "qel/imageio/codecs/PngCodec.h"
#include "qel/imageio/codecs/RasterBridge.h"
#include "qel/imageio/codecs/TiffCodec.h"
#include "qel/imageio/detail/FileBytes.h"
#include "qel/imageio/detail/LoadContext.h"
#include "qel/imageio/detail/MemoryLoad.h"
#include "qel/imageio/formats/EmfReader.h"
#include "qel/imageio/formats/PcxCodec.h"
#include "qel/imageio/formats/PsdCodec.h"
#include "qel/imageio/formats/TgaCodec.h"
#include "qel/imageio/formats/WmfReader.h"

#include <new>

using namespace QelImageIO;

namespace {

// Puts the fields a load writes back to their empty state, dropping any earlier images.
void ClearLoadedImages(CQelImageInfoPack& pack) {
    // The format is not reset here, because Decode reads it afterwards; LoadImage likewise takes
    // the path from the pack after this call.
    pack.DestroyAllDibs();
    pack.DeleteChain();
    pack.m_nLeft = pack.m_nTop = 0;
    pack.m_byImageDesc = pack.m_byGraphicCtrl = 0;
    pack.m_dwTransIndex = pack.m_dwDelay = 0;
    pack.m_nWidth = pack.m_nHeight = 0;
    pack.m_nTransIndex = 0;
    pack.m_nKind = 0;
    pack.m_nFrameCount = 0;
    pack.m_crBackground = 0;
}

uint64_t HeldBytes(const CQelImageInfoPack& pack) {
    uint64_t bytes = 0;
    // The pack is itself the first block of the chain, so the walk starts with its own image and
    // goes on through m_pNext. An image without a mask adds only its own size.
    for (const CQelSubImageBlock* b = &pack; b; b = b->m_pNext) {
        if (b->m_pDib)
            bytes += GetDibTotalSize(b->m_pDib);
        if (b->m_pMask)
            bytes += GetDibTotalSize(b->m_pMask);
    }
    return bytes;
}

QELRESULT Decode(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    // The format is taken from the pack, not detected from the data; a value without a case ends
    // as unsupported.
    switch (pack.m_nFormat) {
    case QEL_FORMAT_BMP:
        return LoadBmp(data, size, pack, ctx);
    case QEL_FORMAT_CUR:
    case QEL_FORMAT_ICO:
        return LoadIcon(data, size, pack, ctx);
    case QEL_FORMAT_ANI:
        return LoadAni(data, size, pack, ctx);
    case QEL_FORMAT_GIF:
        return LoadGif(data, size, pack, ctx);
    case QEL_FORMAT_PNG:
        return LoadPng(data, size, pack, ctx);
    case QEL_FORMAT_JPEG:
        return LoadJpeg(data, size, pack, ctx);
    case QEL_FORMAT_TIFF:
        return LoadTiff(data, size, pack, ctx);
    case QEL_FORMAT_PCX:
        // These three formats share one path: the decoder function is handed over, and
        // LoadThroughRaster brings its result into the pack.
        return LoadThroughRaster(QelFormats::DecodePcx, data, size, pack, ctx);
    case QEL_FORMAT_TGA:
        return LoadThroughRaster(QelFormats::DecodeTga, data, size, pack, ctx);
    case QEL_FORMAT_PSD:
        return LoadThroughRaster(QelFormats::DecodePsd, data, size, pack, ctx);
    case QEL_FORMAT_WMF:
        return LoadMetafile(QelFormats::PlayWmf, data, size, pack, ctx);
    case QEL_FORMAT_EMF:
        return LoadMetafile(QelFormats::PlayEmf, data, size, pack, ctx);
    default:
        return QEL_E_UNSUPPORTED;
    }
}

// The small formats: the DIB becomes a RasterImage (first half of the progress), then the
// codec writes it.
template <class Encode>
QELRESULT EncodeRaster(const CQelImageInfoPack& pack, CProgressReporter& progress, Encode encode) {
    QelFormats::RasterImage image;
    // Only the conversion reports progress. The encoder gets no reporter, so the second half
    // passes in one step when the caller finishes.
    progress.SetSpan(0, 0.5);
    const QELRESULT r = RasterFromPack(pack, image, progress);
    if (r != QEL_OK)
        return r;
    return ToQelResult(encode(image));
}

QELRESULT Encode(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                 CProgressReporter& progress) {
    // Metafiles can be loaded but not saved: WMF and EMF have no case here and end as unsupported.
    switch (pack.m_nFormat) {
    case QEL_FORMAT_BMP:
        return SaveBmp(pack, out, progress);
    case QEL_FORMAT_CUR:
    case QEL_FORMAT_ICO:
        return SaveIcon(pack, out, progress);
    case QEL_FORMAT_ANI:
        return SaveAni(pack, out, progress);
    case QEL_FORMAT_GIF:
        return SaveGif(pack, out, progress);
    case QEL_FORMAT_PNG:
        return SavePng(pack, out, progress);
    case QEL_FORMAT_JPEG:
        return SaveJpeg(pack, out, progress);
    case QEL_FORMAT_TIFF:
        return SaveTiff(pack, out, progress);
    case QEL_FORMAT_PCX:
        // The lambda holds out by reference, which is fine because EncodeRaster calls it before
        // returning.
        return EncodeRaster(pack, progress, [&](const QelFormats::RasterImage& image) {
            return QelFormats::EncodePcx(image, out);
        });
    case QEL_FORMAT_TGA:
        return EncodeRaster(pack, progress, [&](const QelFormats::RasterImage& image) {
            return QelFormats::EncodeTga(image, true, out);
        });
    case QEL_FORMAT_PSD:
        return EncodeRaster(pack, progress, [&](const QelFormats::RasterImage& image) {
            return QelFormats::EncodePsd(image, true, out);
        });
    default:
        return QEL_E_UNSUPPORTED;
    }
}

} // namespace

QELRESULT QelImageIO::LoadFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                                     CQelImageIOProgress* progress, CQelLoadBudget& budget,
                                     ELoadScope scope) {
    // Null data is accepted with size 0; what an empty input means is left to the decoder.
    if (!pack || (!data && size))
        return QEL_E_INVALIDARG;
    ClearLoadedImages(*pack);
    CProgressReporter reporter(progress);
    reporter.Start();
    CLoadContext ctx(reporter, budget, scope);
    // The budget may already carry amounts from the caller, so only what is added from here on is
    // settled below.
    const uint64_t before = budget.Used();
    QELRESULT r;
    try {
        r = Decode(data, size, *pack, ctx);
    } catch (const std::bad_alloc&) {
        r = QEL_E_NOMEMORY;
    }
    // What the load counted and did not give back becomes exactly what it hands out.
    budget.Release(budget.Used() - before);
    if (r != QEL_OK) {
        // A decoder may fail after storing some images or fields, so the pack is emptied again.
        ClearLoadedImages(*pack);
        return r;
    }
    budget.Reserve(HeldBytes(*pack));
    // Completion is reported only for a successful load; a failure returns above without it.
    reporter.Finish();
    return QEL_OK;
}

QELRESULT LoadImageFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                              CQelImageIOProgress* progress, CQelLoadBudget& budget) {
    return LoadFromMemory(pack, data, size, progress, budget, ELoadScope::kAllImages);
}

QELRESULT LoadImageFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                              CQelImageIOProgress* progress) {
    // This budget lasts for the one call, so images from earlier loads do not count against it.
    CQelLoadBudget budget;
    return LoadImageFromMemory(pack, data, size, progress, budget);
}

QELRESULT SaveImageToMemory(CQelImageInfoPack* pack, std::vector<BYTE>& out,
                            CQelImageIOProgress* progress) {
    // Cleared before the checks, so old bytes never remain in out, not even after a bad argument.
    out.clear();
    if (!pack)
        return QEL_E_INVALIDARG;
    // A pack without an image is a bad argument, unless no format is set either, which is reported
    // as unsupported.
    if (!pack->m_pDib)
        return pack->m_nFormat == QEL_FORMAT_NONE ? QEL_E_UNSUPPORTED : QEL_E_INVALIDARG;
    CProgressReporter reporter(progress);
    reporter.Start();
    QELRESULT r;
    try {
        r = Encode(*pack, out, reporter);
    } catch (const std::bad_alloc&) {
        r = QEL_E_NOMEMORY;
    }
    if (r != QEL_OK) {
        // An encoder may have written part of its output before failing, and that part must not
        // reach the caller.
        out.clear();
        return r;
    }
    reporter.Finish();
    return QEL_OK;
}

QELRESULT LoadImage(CQelImageInfoPack* pack, CQelImageIOProgress* progress) {
    CQelLoadBudget budget;
    return LoadImage(pack, progress, budget);
}

QELRESULT LoadImage(CQelImageInfoPack* pack, CQelImageIOProgress* progress,
                    CQelLoadBudget& budget) {
    if (!pack)
        return QEL_E_INVALIDARG;
    // The images are dropped before the path is checked, so the pack is empty after a missing path
    // or a failed read as well.
    ClearLoadedImages(*pack);
    const std::string path = pack->GetPath();
    if (path.empty())
        return QEL_E_INVALIDARG;
    std::vector<BYTE> bytes;
    CQelBudgetLease lease;
    if (const QELRESULT r = ReadFileBytes(path, bytes, budget, lease); r != QEL_OK)
        return r;
    // Reading and decoding share one budget here, unlike LoadFirstImage, which uses separate ones.
    // The vector must outlive this call, since the decoder reads straight from it.
    return LoadImageFromMemory(pack, bytes.data(), bytes.size(), progress, budget);
}

QELRESULT SaveImage(CQelImageInfoPack* pack, CQelImageIOProgress* progress,
                    SWriteFailure* failure) {
    if (!pack)
        return QEL_E_INVALIDARG;
    const std::string path = pack->GetPath();
    if (path.empty())
        return QEL_E_INVALIDARG;
    std::vector<BYTE> bytes;
    // The whole image is encoded before the file is touched, so a failed encode leaves an existing
    // file as it was.
    const QELRESULT r = SaveImageToMemory(pack, bytes, progress);
    if (r != QEL_OK)
        return r;
    // The failure details concern writing alone; the returns above leave them unset.
    return WriteFileBytes(path, bytes, failure);
}
