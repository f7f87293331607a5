// The records handed to LoadImage and SaveImage: one sub-image block per image, the pack that
// is the first block and carries the file-wide fields, and the GIF export options. Field order
// and the widths of non-pointer fields are those of the original 32-bit records; pointers take
// their native size. DIB pointers are packed DIBs (dib/DibHelpers.h), freed with FreeDib.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <string>

// One image of a file or of an animation to write.
class CQelSubImageBlock {
public:
    CQelSubImageBlock() = default;
    CQelSubImageBlock(const CQelSubImageBlock&) = delete;
    CQelSubImageBlock& operator=(const CQelSubImageBlock&) = delete;
    virtual ~CQelSubImageBlock() = default;

    DWORD m_dwReserved = 0;
    // Position on the logical screen; when saving CUR or ANI, the cursor's hot spot.
    LONG m_nLeft = 0;
    LONG m_nTop = 0;
    BYTE m_byImageDesc = 0;   // GIF image-descriptor packed byte; 0x40 = interlaced
    BYTE m_byGraphicCtrl = 0; // GIF graphic-control packed byte; bits 2-4 = disposal method
    DWORD m_dwTransIndex = 0; // GIF transparent colour index
    DWORD m_dwDelay = 0;      // 1/100 s (GIF, ANI)
    BITMAPINFOHEADER* m_pDib = nullptr;  // colour image
    BITMAPINFOHEADER* m_pMask = nullptr; // 1-bit, same size, bit 1 = transparent; or null
    CQelSubImageBlock* m_pPrev = nullptr;
    CQelSubImageBlock* m_pNext = nullptr;
};

// GIF options of a save. The caller owns it; the pack only points at it.
struct CQelGifExportData {
    LONG m_bAnimation = 1;   // 0 for a single still frame
    LONG m_nLoopCount = 0;   // 0 = loop forever
    LONG m_nPaletteSize = 0; // power of two, 2..256; 0 = take it from the first image
    DWORD m_dwReserved1 = 0;
    DWORD m_dwReserved2 = 0;
};
static_assert(sizeof(CQelGifExportData) == 20);

// The first block and the file-wide fields. Blocks chained after it (m_pNext) belong to the
// pack: its destructor deletes them. DIBs do not: whoever takes one clears the pointer, and the
// caller frees the rest with DestroyAllDibs after every load and save.
class CQelImageInfoPack : public CQelSubImageBlock {
public:
    static constexpr size_t kPathSize = 768;

    CQelImageInfoPack();
    ~CQelImageInfoPack() override;

    // Frees every colour and mask DIB of the pack and its chain, skipping null pointers, and
    // clears them.
    void DestroyAllDibs();
    // Deletes the blocks after the pack (not their DIBs).
    void DeleteChain();
    // Copies the path; FALSE (and an empty path) when it is empty or does not fit, so that a
    // path is never cut into the name of another file.
    BOOL SetPath(const std::string& path);
    std::string GetPath() const;

    LONG m_nWidth = 0; // logical screen (GIF) or image size
    LONG m_nHeight = 0;
    DWORD m_dwReserved52 = 0;
    LONG m_nTransIndex = 0; // transparent colour index of the file
    DWORD m_dwReserved60 = 0;
    LONG m_nFormat = 0; // QEL_FORMAT_*
    DWORD m_dwReserved68 = 0;
    LONG m_nKind = 0; // after a load: 1 for an animation, 0 for a still image
    char m_szPath[kPathSize];
    LONG m_nFrameCount = 0;
    COLORREF m_crBackground = 0; // after a load: the file's background colour
    // Before a save: the JPEG quality (1..100). After a load: a cursor's hot spot, x in the low
    // and y in the high 16 bits.
    DWORD m_dwOption = 0;
    DWORD m_dwReserved856[3] = {};
    CQelGifExportData* m_pGifData = nullptr;
};
