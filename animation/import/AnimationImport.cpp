#include "animation/import/AnimationImport.h"

#include "animation/export/ExportPaths.h"
#include "animation/import/GifScreen.h"
#include "animation/import/ImportBudget.h"
#include "animation/import/ImportFormats.h"
#include "dib/Compositing.h"
#include "model/document/DocProgress.h"
#include "model/frame/Animation.h"
#include "model/object/DibObject.h"
#include "qel/imageio/QelImageIO.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Points the pack at the file; FALSE when the path or its extension cannot be used.
BOOL PreparePack(CQelImageInfoPack& pack, const std::string& path) {
    if (!pack.SetPath(path))
        return FALSE;
    const SImportFormat format = ImportFormatOf(path);
    if (format.format != 0)
        pack.m_nFormat = format.format;
    if (format.setsOption)
        pack.m_dwOption = format.option;
    return pack.m_nFormat != 0 ? TRUE : FALSE;
}

WORD DelayOf(const CQelSubImageBlock& block) {
    return static_cast<WORD>(std::min<DWORD>(block.m_dwDelay, 0xFFFF));
}

// The file-wide fields every import copies into the container.
void TakeFileFields(CAnimation& animation, const CQelImageInfoPack& pack) {
    animation.m_nImportTransparentIndex = pack.m_nTransIndex;
    animation.m_crImportColor = pack.m_crBackground;
    animation.SetImportKind(pack.m_nKind);
}

// A new frame holding one new image object of the image (taken over) at (x, y).
CAnimFrame* NewImageFrame(DibPtr image, LONG x, LONG y) {
    CDibObject* object = new CDibObject;
    object->SetBitmap(image.release());
    CObjItem* item = new CObjItem;
    item->SetObject(object);
    item->m_nX = x;
    item->m_nY = y;
    CAnimFrame* frame = new CAnimFrame;
    frame->m_ObjList.AddTail(item);
    return frame;
}

// The block's image as the 32-bit image a frame holds; its original is freed at once. Null when
// the budget or memory runs out.
DibPtr TakeFrameImage(CQelSubImageBlock& block, CImportBudget& budget) {
    BITMAPINFOHEADER* dib = block.m_pDib;
    if (!dib)
        return nullptr;
    if (dib->biBitCount == 32 && dib->biCompression == BI_RGB && !block.m_pMask) {
        // Already what the objects draw: taken over as it is, its bytes still counted.
        block.m_pDib = nullptr;
        return DibPtr(dib);
    }
    const uint64_t bytes = CImportBudget::ImageBytes(dib->biWidth, std::abs(dib->biHeight));
    if (!budget.Reserve(bytes))
        return nullptr;
    DibPtr image(ConvertTo32BitDib(dib, block.m_pMask));
    if (!image) {
        budget.Release(bytes);
        return nullptr;
    }
    budget.Release(CImportBudget::BytesOf(dib) + CImportBudget::BytesOf(block.m_pMask));
    FreeDib(dib);
    FreeDib(block.m_pMask);
    block.m_pDib = nullptr;
    block.m_pMask = nullptr;
    return image;
}

// The GIF's logical screen, grown as the image library grows it to hold every image.
std::unique_ptr<CGifScreen> NewScreen(const CQelImageInfoPack& pack, CImportBudget& budget) {
    int64_t width = pack.m_nWidth, height = pack.m_nHeight;
    for (const CQelSubImageBlock* block = &pack; block; block = block->m_pNext)
        if (const BITMAPINFOHEADER* dib = block->m_pDib) {
            width = std::max<int64_t>(width, int64_t(block->m_nLeft) + dib->biWidth);
            height = std::max<int64_t>(height, int64_t(block->m_nTop) + std::abs(dib->biHeight));
        }
    return std::make_unique<CGifScreen>(width, height, budget);
}

} // namespace

BOOL LoadAnimationFile(CAnimation& animation, const std::string& path, int flag) {
    animation.RemoveAll();
    if (UpperExtensionOf(path) == "ZRT")
        return FALSE;
    return LoadImageFileAsFrames(animation, path);
}

BOOL LoadImageFileAsFrames(CAnimation& animation, const std::string& path) {
    CImportBudget budget;
    return LoadImageFileAsFrames(animation, path, budget);
}

BOOL LoadImageFileAsFrames(CAnimation& animation, const std::string& path, CImportBudget& budget) {
    CQelImageInfoPack pack;
    if (!PreparePack(pack, path))
        return FALSE;
    CDocProgress progress(path);
    progress.Begin();
    // The load counts what it holds against the same budget and leaves the images it hands
    // over counted there.
    const QELRESULT result = LoadImage(&pack, &progress, budget);
    progress.End();
    if (result != QEL_OK) {
        pack.DestroyAllDibs();
        return FALSE;
    }
    const auto fail = [&animation, &pack] {
        animation.RemoveAll();
        pack.DestroyAllDibs();
        return FALSE;
    };
    const LONG format = pack.m_nFormat;
    // Later images of a GIF may hold only what changed: such frames show the played screen.
    std::unique_ptr<CGifScreen> screen;
    if (format == QEL_FORMAT_GIF && pack.m_pNext)
        screen = NewScreen(pack, budget);
    for (CQelSubImageBlock* block = &pack; block; block = block->m_pNext) {
        DibPtr image = TakeFrameImage(*block, budget);
        if (!image)
            return fail();
        LONG x = block->m_nLeft, y = block->m_nTop;
        if (screen && !screen->Show(image, x, y, block->m_byGraphicCtrl))
            return fail();
        CAnimFrame* frame = NewImageFrame(std::move(image), x, y);
        if (format == QEL_FORMAT_GIF) {
            frame->m_wDelay = DelayOf(*block);
            frame->m_byControl = block->m_byGraphicCtrl;
            frame->m_byDescriptor = block->m_byImageDesc;
            frame->m_byTransparentIndex = static_cast<BYTE>(block->m_dwTransIndex & 0xFF);
        } else if (format == QEL_FORMAT_ANI) {
            frame->m_wDelay = DelayOf(*block);
        }
        animation.AddFrame(frame);
    }
    screen.reset();
    pack.DestroyAllDibs();
    animation.m_nWidth = pack.m_nWidth;
    animation.m_nHeight = pack.m_nHeight;
    TakeFileFields(animation, pack);
    return TRUE;
}

BOOL LoadAnimationFileQuiet(CAnimation& animation, const std::string& path) {
    animation.RemoveAll();
    CQelImageInfoPack pack;
    if (!PreparePack(pack, path))
        return FALSE;
    if (LoadImage(&pack, nullptr) != QEL_OK || !pack.m_pDib) {
        pack.DestroyAllDibs();
        return FALSE;
    }
    TakeFileFields(animation, pack);
    animation.m_nWidth = pack.m_pDib->biWidth;
    animation.m_nHeight = std::abs(pack.m_pDib->biHeight);
    DibPtr image(pack.m_pDib);
    pack.m_pDib = nullptr;
    CAnimFrame* frame = NewImageFrame(std::move(image), 0, 0);
    frame->m_byTransparentIndex = static_cast<BYTE>(pack.m_dwTransIndex & 0xFF);
    frame->m_byControl = pack.m_byGraphicCtrl;
    frame->m_wDelay = DelayOf(pack);
    frame->m_byDescriptor = pack.m_byImageDesc;
    animation.AddFrame(frame);
    pack.DestroyAllDibs();
    return TRUE;
}
