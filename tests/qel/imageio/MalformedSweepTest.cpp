// Every prefix and many damaged copies of a valid file of each format: a load either fails
// leaving no images, or succeeds with well-formed ones. The sanitizers watch every read.
#include "SampleFiles.h"

#include "qel/imageio/detail/DibSource.h"

#include <gtest/gtest.h>

using namespace ImageTest;

namespace {

// What any successful load promises.
testing::AssertionResult WellFormed(const CQelImageInfoPack& pack) {
    if (!pack.m_pDib)
        return testing::AssertionFailure() << "no image";
    for (const CQelSubImageBlock* b = &pack; b; b = b->m_pNext) {
        QelImageIO::CDibSource colour, mask;
        if (colour.Attach(b->m_pDib) != QEL_OK)
            return testing::AssertionFailure() << "a colour image is malformed";
        if (b->m_pMask &&
            (mask.Attach(b->m_pMask) != QEL_OK || QelImageIO::CheckMask(colour, mask) != QEL_OK))
            return testing::AssertionFailure() << "a mask does not fit its image";
        if (b->m_pNext && b->m_pNext->m_pPrev != b)
            return testing::AssertionFailure() << "the chain's links disagree";
    }
    return testing::AssertionSuccess();
}

void Check(const SampleFile& file, const Bytes& bytes, const std::string& what) {
    CQelImageInfoPack pack;
    const QELRESULT r = LoadBytes(file.format, bytes, pack);
    if (r == QEL_OK)
        EXPECT_TRUE(WellFormed(pack)) << file.name << " " << what;
    else
        EXPECT_TRUE(HoldsNoImages(pack)) << file.name << " " << what;
    pack.DestroyAllDibs();
}

class Sweep : public testing::TestWithParam<SampleFile> {};

TEST_P(Sweep, TruncatedCopies) {
    const SampleFile& file = GetParam();
    const size_t size = file.bytes.size();
    {
        CQelImageInfoPack pack;
        ASSERT_EQ(LoadBytes(file.format, file.bytes, pack), QEL_OK);
        pack.DestroyAllDibs();
    }
    const size_t step = std::max<size_t>(1, size / 300);
    for (size_t n = 0; n < size; n += (n + 64 >= size ? 1 : step)) {
        // A copy of exactly n bytes, so that the sanitizer sees a read past it.
        const Bytes cut(file.bytes.begin(), file.bytes.begin() + n);
        Check(file, cut, "cut to " + std::to_string(n));
    }
    // Half a file is an error; but libtiff reads on when the directory survives and only a
    // tag's data is cut (a palette image without its colour map becomes a grey one).
    if (file.format != QEL_FORMAT_TIFF) {
        CQelImageInfoPack pack;
        const Bytes half(file.bytes.begin(), file.bytes.begin() + size / 2);
        EXPECT_NE(LoadBytes(file.format, half, pack), QEL_OK);
        pack.DestroyAllDibs();
    }
}

TEST_P(Sweep, DamagedCopies) {
    const SampleFile& file = GetParam();
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7FFF;
    };
    static const BYTE kValues[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
    for (int round = 0; round < 400; ++round) {
        Bytes copy = file.bytes;
        const int changes = 1 + next() % 4;
        for (int i = 0; i < changes; ++i) {
            const size_t at = (size_t(next()) << 15 | next()) % copy.size();
            copy[at] = next() % 2 ? kValues[next() % 6] : static_cast<BYTE>(next());
        }
        Check(file, copy, "damage round " + std::to_string(round));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, Sweep, testing::ValuesIn(MakeSampleFiles()),
                         [](const testing::TestParamInfo<SampleFile>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
