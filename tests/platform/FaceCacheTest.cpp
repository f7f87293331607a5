// Faces opened once per file and index, shared by the fonts of every size and thread: each font
// keeps its own size, a face the cache lets go keeps serving the fonts made from it, and fonts
// laid out on several threads at once read what one thread alone reads.
#include "PrivateFontScope.h"
#include "TestFontBuilder.h"
#include "TestLogFont.h"

#include "platform/FaceCache.h"
#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Measurements are compared exactly, doubles included, so two of them are equal just when every
// value is identical.
struct SMeasure {
    LONG height = 0;
    LONG extent = 0;
    size_t outlineEntries = 0;
    double outlineWidth = 0;
    bool operator==(const SMeasure&) const = default;
};

// Each call makes its own device context and font, so calls on different threads share nothing
// here but what lies beneath the fonts, such as the cached face.
SMeasure Measure(const LOGFONT& lf) {
    DCPtr dc = CreateFontDC();
    FontPtr font = CreateFontIndirect(lf);
    SelectObject(dc.get(), font.get());
    SMeasure m;
    TEXTMETRIC tm{};
    GetTextMetricsW(dc.get(), &tm);
    m.height = tm.tmHeight;
    SIZE size{};
    const std::u16string text = u"Wave AVg";
    GetTextExtentPoint32W(dc.get(), text.data(), int(text.size()), &size);
    m.extent = size.cx;
    SGlyphOutline outline;
    dc->GetGlyphOutline(u'g', nullptr, &outline);
    m.outlineEntries = outline.entries.size();
    m.outlineWidth = outline.xMax - outline.xMin;
    // The font is declared after the device context and so is destroyed first. It is deselected
    // here so that the context does not still refer to it at that moment.
    SelectObject(dc.get(), nullptr);
    return m;
}

} // namespace

TEST(FaceCache, FontsOfEverySizeShareOneFaceAndKeepTheirOwnSize) {
    const SFontSource source = ResolveFontSource(MakeLogFont("Arial", -20));
    ASSERT_TRUE(source.IsValid());
    // Two requests for the same source must return the very same face, not an equal one.
    EXPECT_EQ(GetSharedFace(source), GetSharedFace(source));

    const SMeasure small = Measure(MakeLogFont("Arial", -20));
    const SMeasure large = Measure(MakeLogFont("Arial", -80));
    // The small font is measured again after the large one. If a font left its size behind in the
    // shared face, this result would differ from the first.
    EXPECT_EQ(Measure(MakeLogFont("Arial", -20)), small);
    // Text extents are whole pixels, so rounding allows the ratio to stray a little from 80 / 20 =
    // 4. The outline is not rounded and has to scale almost exactly, with the same number of
    // entries.
    EXPECT_NEAR(double(large.extent) / small.extent, 4.0, 0.2);
    EXPECT_NEAR(large.outlineWidth / small.outlineWidth, 4.0, 1e-9);
    EXPECT_EQ(large.outlineEntries, small.outlineEntries);
}

// More faces than the cache keeps: the fonts made from those it dropped still measure and draw.
TEST(FaceCache, FontsOutliveTheirFaceInTheCache) {
    std::vector<std::unique_ptr<CPrivateFontScope>> scopes;
    std::vector<FontPtr> fonts;
    std::vector<SMeasure> first;
    // Each round installs a family of its own, so the loop opens three faces more than the cache
    // has room for. GetFace checks that the face really was opened before later ones push it out.
    for (size_t i = 0; i < kFaceCacheSize + 3; ++i) {
        const std::string family = "Vantora Cache " + std::to_string(i);
        scopes.push_back(std::make_unique<CPrivateFontScope>(testfont::SymbolFont(family)));
        ASSERT_NE(scopes.back()->Id(), 0u);
        fonts.push_back(CreateFontIndirect(MakeLogFont(family, -40)));
        ASSERT_TRUE(fonts.back()->GetFace());
    }
    DCPtr dc = CreateFontDC();
    for (const FontPtr& font : fonts) {
        SelectObject(dc.get(), font.get());
        SGlyphOutline outline;
        // Symbol fonts place their characters from 0xF000 up, so 0xF041 is the glyph for 'A'
        // (0x41).
        EXPECT_TRUE(dc->GetGlyphOutline(0xF041, nullptr, &outline));
        EXPECT_FALSE(outline.entries.empty());
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetricsW(dc.get(), &tm));
        EXPECT_GT(tm.tmHeight, 0);
    }
    // The context lets go of the last font before the fonts are destroyed. The private fonts are
    // removed first, so the font objects must also survive the removal of their source.
    SelectObject(dc.get(), nullptr);
    scopes.clear();
    fonts.clear();
}

TEST(FaceCache, ThreadsLayingOutTheSameFaceReadWhatOneThreadReads) {
    const LONG heights[] = {-12, -33, -64, -101};
    std::vector<SMeasure> expected;
    for (LONG h : heights)
        expected.push_back(Measure(MakeLogFont("Arial", h)));
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the counts are read after
    // all threads have been joined.
    std::vector<int> mismatches(8, 0);
    for (size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                // The start is shifted by the thread number: thread 0 begins with -12 and thread 1
                // with -33. Different sizes are thus likely to use the one face at the same time,
                // and 40 rounds give each thread every height ten times.
                const size_t k = (t + size_t(round)) % std::size(heights);
                if (!(Measure(MakeLogFont("Arial", heights[k])) == expected[k]))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}
