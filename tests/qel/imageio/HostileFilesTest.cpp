// Files that claim more than they hold fail with their format's error having spent next to
// nothing, and large valid ones load within the budget or not at all: measured by what each
// load counts against its budget and, in a build with the address sanitizer, by the largest
// allocation any library makes.
#include "HostileFiles.h"
#include "AllocationWatch.h"

#include "fuzz/FuzzSeed.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace ImageTest;

namespace {

// The most a library takes at once for itself while it reads headers and a few rows: tables, a
// window, row buffers of the widest image.
constexpr uint64_t kLibraryWorking = uint64_t(512) << 10;

uint64_t HeldBytes(const CQelImageInfoPack& pack) {
    uint64_t bytes = 0;
    for (const CQelSubImageBlock* b = &pack; b; b = b->m_pNext)
        bytes += (b->m_pDib ? GetDibTotalSize(b->m_pDib) : 0) +
                 (b->m_pMask ? GetDibTotalSize(b->m_pMask) : 0);
    return bytes;
}

TEST(HostileFiles, FailOrLoadWithinTheBudget) {
    for (const HostileFile& f : MakeHostileFiles()) {
        CQelImageInfoPack pack;
        pack.m_nFormat = f.format;
        CQelLoadBudget budget(f.budget);
        CAllocationWatch watch;
        const QELRESULT r =
            LoadImageFromMemory(&pack, f.bytes.data(), f.bytes.size(), nullptr, budget);
        EXPECT_EQ(r, f.expect) << f.name;
        EXPECT_LE(budget.Peak(), f.maxPeak) << f.name;
        // Nor does a library allocate on what a malformed file claims.
        if (f.expect == QEL_E_BADFORMAT && CAllocationWatch::Available()) {
            EXPECT_LE(watch.Largest(), std::max(f.maxPeak, kLibraryWorking)) << f.name;
        }
        // What stays counted is what the load handed out.
        EXPECT_EQ(budget.Used(), HeldBytes(pack)) << f.name;
        if (r != QEL_OK) {
            EXPECT_TRUE(HoldsNoImages(pack)) << f.name;
        }
        pack.DestroyAllDibs();
    }
}

TEST(HostileFiles, ALargeMetafileKeepsItsDrawing) {
    for (const HostileFile& f : MakeHostileFiles()) {
        if (f.expect != QEL_OK || (f.format != QEL_FORMAT_EMF && f.format != QEL_FORMAT_WMF))
            continue;
        CQelImageInfoPack pack;
        ASSERT_EQ(LoadBytes(f.format, f.bytes, pack), QEL_OK) << f.name;
        ASSERT_EQ(pack.m_pDib->biBitCount, 32);
        EXPECT_EQ(PixelAt(pack.m_pDib, 25, 20), (Bgra{0, 0, 255, 255})) << f.name;
        EXPECT_EQ(PixelAt(pack.m_pDib, 60, 20)[3], 0) << f.name;
        EXPECT_EQ(PixelAt(pack.m_pDib, 3000, 3000)[3], 0) << f.name;
        pack.DestroyAllDibs();
    }
}

TEST(LoadBudget, AFileReadCountsItsBytesUntilItIsDecoded) {
    const DibPtr image = MakeBgr(64, 64, Pattern);
    const Bytes file = SaveOne(QEL_FORMAT_BMP, image.get());
    const std::string path = GetPrivateTempPath("counted.bmp");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_BMP;
    ASSERT_TRUE(pack.SetPath(path));
    {
        CQelLoadBudget small(file.size() - 1);
        EXPECT_EQ(LoadImage(&pack, nullptr, small), QEL_E_TOOLARGE);
        EXPECT_EQ(small.Used(), 0u);
    }
    CQelLoadBudget budget;
    ASSERT_EQ(LoadImage(&pack, nullptr, budget), QEL_OK);
    EXPECT_EQ(budget.Peak(), file.size() + GetDibTotalSize(pack.m_pDib));
    EXPECT_EQ(budget.Used(), GetDibTotalSize(pack.m_pDib));
    pack.DestroyAllDibs();
}

// The small malformed ones seed the fuzzers (large valid ones would only slow them down).
TEST(HostileFilesFuzzSeeds, EveryReaderKeepsTheSmallMalformedOnes) {
    for (const HostileFile& f : MakeHostileFiles())
        if (f.expect == QEL_E_BADFORMAT && f.bytes.size() <= 16384) {
            EXPECT_TRUE(WriteFuzzSeed(f.target, "hostile-" + f.name, f.bytes)) << f.name;
        }
}

} // namespace
