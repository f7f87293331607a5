/*
 * Drives CQelGifStream through Begin, Write and End and compares its output with what
 * SaveImageToMemory gives for the same frames as one linked chain. Chain supplies the frames and
 * owns their images, while packs and blocks only borrow the pointers. Other tests check that a
 * block that does not fit the screen or palette given to Begin is refused without output, that
 * calls before Begin fail, and that a refusing output callback surfaces as a write error.
 */
#include "ImageTestUtil.h"

#include "qel/imageio/QelGifStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ImageTest;

namespace {

// Six colours under a declared palette size of 8 leave indices 6 and 7 free. The frames use 6 as
// the transparent index, so it cannot collide with a visible pixel.
const std::vector<Bgra> kPalette = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0},
                                    {9, 9, 9, 0},   {90, 9, 9, 0},  {9, 90, 9, 0}};
const std::vector<Bgra> kOther = {{1, 2, 3, 0}, {4, 5, 6, 0}};

// A chain of frames as an export writes it: masks, an interlaced frame, one with a palette of
// its own, frames of every size at their places on a 40 x 30 screen.
struct Chain {
    std::vector<DibPtr> images;
    std::vector<std::unique_ptr<CQelSubImageBlock>> blocks;
    // Fill hands out this member's address, so the Chain has to outlive the packs it fills.
    CQelGifExportData record;

    Chain() {
        record.m_nLoopCount = 2;
        record.m_nPaletteSize = 8;
        for (int i = 0; i < 13; ++i) {
            const int w = 3 + (i * 7) % 30, h = 2 + (i * 5) % 20;
            auto block = std::make_unique<CQelSubImageBlock>();
            images.push_back(
                MakeIndexed(w, h, i % 3 ? 8 : 4, i == 6 ? kOther : kPalette,
                            [i](int x, int y) { return (x * i + y) % 6 % (i == 6 ? 2 : 6); }));
            block->m_pDib = images.back().get();
            if (i % 4 == 1) {
                images.push_back(
                    MakeMask(w, h, [i](int x, int y) { return (x + y + i) % 3 == 0; }));
                block->m_pMask = images.back().get();
            }
            block->m_dwTransIndex = 6;
            // The modulus keeps the frame on the screen: left is at most 40 - w. Frame 4 is 31
            // wide, so its left is 12 % 10 = 2 and it ends at 33.
            block->m_nLeft = (i * 3) % (40 - w + 1);
            block->m_nTop = (i * 2) % (30 - h + 1);
            block->m_dwDelay = DWORD(10 + i);
            // Bits 2 to 4 hold the disposal method, here 1, 2 and 3 in turn.
            block->m_byGraphicCtrl = BYTE((1 + i % 3) << 2);
            block->m_byImageDesc = i == 4 ? 0x40 : 0;
            blocks.push_back(std::move(block));
        }
    }

    void Fill(CQelImageInfoPack& pack) {
        pack.m_nWidth = 40;
        pack.m_nHeight = 30;
        pack.m_nTransIndex = 6;
        pack.m_pGifData = &record;
        pack.m_pDib = blocks[0]->m_pDib;
    }
};

// Copies a block's images, place, delay and bytes (not its links).
void CopyFields(const CQelSubImageBlock& from, CQelSubImageBlock& to) {
    // Only pointers are copied: both blocks then share images that neither owns.
    to.m_pDib = from.m_pDib;
    to.m_pMask = from.m_pMask;
    to.m_nLeft = from.m_nLeft;
    to.m_nTop = from.m_nTop;
    to.m_dwDelay = from.m_dwDelay;
    to.m_dwTransIndex = from.m_dwTransIndex;
    to.m_byGraphicCtrl = from.m_byGraphicCtrl;
    to.m_byImageDesc = from.m_byImageDesc;
}

// A stream whose bytes are kept.
struct Collected {
    Bytes out;
    // The callback captures this, so a Collected must stay where it was built; a copy would still
    // write to the old object's bytes.
    CQelGifStream stream{[this](const BYTE* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    }};
};

// Written a batch at a time, the file is the one the whole chain gives, byte for byte.
TEST(GifStream, BatchesGiveTheBytesOfTheWholeChain) {
    Chain chain;
    CQelImageInfoPack whole;
    chain.Fill(whole);
    whole.m_nFormat = QEL_FORMAT_GIF;
    CopyFields(*chain.blocks[0], whole);
    CQelSubImageBlock* last = &whole;
    for (size_t i = 1; i < chain.blocks.size(); ++i) {
        auto* b = new CQelSubImageBlock; // the pack deletes its chain
        CopyFields(*chain.blocks[i], *b);
        b->m_pPrev = last;
        last->m_pNext = b;
        last = b;
    }
    Bytes expected;
    const QELRESULT saved = SaveImageToMemory(&whole, expected, nullptr);
    // The borrowed pointers are cleared before the result is asserted, so a failed save leaves the
    // test with them already released.
    for (CQelSubImageBlock* b = &whole; b; b = b->m_pNext)
        b->m_pDib = b->m_pMask = nullptr;
    ASSERT_EQ(saved, QEL_OK);

    for (size_t batch : {size_t(1), size_t(2), size_t(5), size_t(13)}) {
        Collected file;
        CQelGifStream& stream = file.stream;
        CQelImageInfoPack pack;
        chain.Fill(pack);
        ASSERT_EQ(stream.Begin(pack), QEL_OK);
        // The first image serves Begin only. The writes below must work without it.
        pack.m_pDib = nullptr;
        for (size_t at = 0; at < chain.blocks.size(); at += batch) {
            std::vector<const CQelSubImageBlock*> blocks;
            // The bound trims the last batch: thirteen blocks in fives go as 5, 5 and 3.
            for (size_t i = at; i < std::min(chain.blocks.size(), at + batch); ++i)
                blocks.push_back(chain.blocks[i].get());
            ASSERT_EQ(stream.Write(blocks), QEL_OK) << batch;
        }
        ASSERT_EQ(stream.End(), QEL_OK);
        EXPECT_TRUE(file.out == expected) << "batches of " << batch;
    }
}

TEST(GifStream, RefusesWhatTheHeaderCannotHold) {
    Chain chain;
    const DibPtr truecolour = MakeBgr(4, 4, Pattern);
    const auto faulty = [&](const char* name,
                            const std::function<void(CQelSubImageBlock&)>& spoil) {
        CQelSubImageBlock block;
        block.m_pDib = chain.blocks[1]->m_pDib;
        block.m_pMask = chain.blocks[1]->m_pMask;
        block.m_dwTransIndex = 6;
        spoil(block);
        Collected file;
        CQelImageInfoPack pack;
        chain.Fill(pack);
        ASSERT_EQ(file.stream.Begin(pack), QEL_OK) << name;
        pack.m_pDib = nullptr;
        const size_t header = file.out.size();
        EXPECT_EQ(file.stream.Write({&block}), QEL_E_INVALIDARG) << name;
        EXPECT_EQ(file.out.size(), header) << name;
    };
    // The block is 10 x 7, so left 39 ends at 49 on a screen 40 wide, and top 29 below ends at 36
    // of 30. Index 8 is the first past a palette of 8.
    faulty("past the screen's right", [](CQelSubImageBlock& b) { b.m_nLeft = 39; });
    faulty("past the screen's bottom", [](CQelSubImageBlock& b) { b.m_nTop = 29; });
    faulty("transparent index past the palette",
           [](CQelSubImageBlock& b) { b.m_dwTransIndex = 8; });
    // The mask goes too, so the pixel format is the only fault.
    faulty("not a palette image",
           [&](CQelSubImageBlock& b) { b.m_pDib = truecolour.get(), b.m_pMask = nullptr; });

    CQelGifStream unbegun([](const BYTE*, size_t) { return true; });
    EXPECT_EQ(unbegun.Write({chain.blocks[0].get()}), QEL_E_INVALIDARG);
    EXPECT_EQ(unbegun.End(), QEL_E_INVALIDARG);
    CQelImageInfoPack pack;
    chain.Fill(pack);
    pack.m_pDib = truecolour.get();
    EXPECT_EQ(unbegun.Begin(pack), QEL_E_INVALIDARG);
    pack.m_pDib = nullptr;
}

// An output that stops taking bytes fails the write; a stream given up adds nothing after.
TEST(GifStream, OutputFailureStopsTheFile) {
    Chain chain;
    // Ten bytes cannot hold even the 13 that open a GIF file; 400 hold those but not the whole
    // file.
    for (size_t room : {size_t(10), size_t(400)}) {
        size_t taken = 0;
        {
            CQelGifStream stream([&](const BYTE*, size_t size) {
                if (taken + size > room)
                    return false;
                taken += size;
                return true;
            });
            CQelImageInfoPack pack;
            chain.Fill(pack);
            QELRESULT r = stream.Begin(pack);
            pack.m_pDib = nullptr;
            // Writing stops at the first error, so r keeps that error to the end.
            for (const auto& block : chain.blocks)
                if (r == QEL_OK)
                    r = stream.Write({block.get()});
            if (r == QEL_OK)
                r = stream.End();
            EXPECT_EQ(r, QEL_E_WRITEFILE) << room;
        }
        EXPECT_LE(taken, room);
    }
}

} // namespace
