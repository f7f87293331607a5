// The paint record in the project file: round trips of every kind, shared image sources, and
// reads that must fail.
#include "FakeImageSourceStore.h"
#include "model/paint/RenderPaint.h"
#include "model/project/ProjectTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Returns the bare paint record, with nothing before it; source records inside it are written by
// the store.
std::vector<BYTE> Save(const RenderPaint& p, CImageSourceStore& store) {
    CMemFile f;
    p.Save(f, store);
    return f.Data();
}

// The added stops make the definition differ from a default one, and the other fields get values
// that a skipped read would not reproduce.
RenderPaint GradientPaint() {
    RenderPaint p;
    p.m_nKind = RenderPaint::kGradient;
    p.m_Gradient.InsertColorStop({1000, 20, 0xABCDEF, 2});
    p.m_Gradient.InsertTransparencyStop({3000, 70, 40});
    p.m_nReverse = 1;
    p.m_nAngle = 123;
    p.m_nGradientMode = kDiamondGradient;
    p.m_crColor = 0x55; // not written for a gradient
    return p;
}

TEST(PaintRecord, SolidIsEightBytes) {
    CFakeImageSourceStore store;
    RenderPaint p;
    p.m_crColor = 0x00C0FFEE;
    p.m_nAngle = 99; // not written
    // The kind 0 comes first as four bytes, then the colour with its lowest byte first: 0x00C0FFEE
    // becomes EE FF C0 00.
    EXPECT_EQ(Save(p, store), (std::vector<BYTE>{0, 0, 0, 0, 0xEE, 0xFF, 0xC0, 0x00}));
}

TEST(PaintRecord, RoundTripEveryKind) {
    CFakeImageSourceStore writeStore;
    // All eight bytes of the file time differ, so a shortened or reordered value cannot compare
    // equal.
    CImageSource* file = new CFileImageSource(0x0102030405060708, 4321, "/img/odd.png");
    CImageSource* builtin = new CResImageSource(300);

    RenderPaint solid;
    solid.m_crColor = 0x00102030;
    RenderPaint image;
    image.m_nKind = RenderPaint::kImage;
    image.SetImage(file);
    RenderPaint pattern;
    pattern.m_nKind = RenderPaint::kPattern;
    pattern.SetPattern(builtin);
    RenderPaint unknown;
    unknown.m_nKind = 9;

    const RenderPaint gradient = GradientPaint();
    for (const RenderPaint* src :
         std::initializer_list<const RenderPaint*>{&solid, &gradient, &image, &pattern, &unknown}) {
        const std::vector<BYTE> bytes = Save(*src, writeStore);
        CMemFile in(bytes, "paint.vtb");
        // A new store for each record means the source must be rebuilt from the bytes; it cannot
        // be found among those of the writer.
        CFakeImageSourceStore readStore;
        RenderPaint dst;
        dst.Load(in, readStore);
        // Paint records follow one another in a file, so Load must stop exactly at the end of its
        // own.
        EXPECT_EQ(in.GetPosition(), bytes.size());
        EXPECT_EQ(dst.m_nKind, src->m_nKind);
        switch (src->m_nKind) {
        case RenderPaint::kSolid:
            EXPECT_EQ(dst.m_crColor, src->m_crColor);
            break;
        case RenderPaint::kGradient:
            // The gradient's stops are compared as a whole; the fields below are stored beside the
            // definition.
            EXPECT_TRUE(dst.m_Gradient == src->m_Gradient);
            EXPECT_EQ(dst.m_nReverse, 1);
            EXPECT_EQ(dst.m_nAngle, 123);
            EXPECT_EQ(dst.m_nGradientMode, kDiamondGradient);
            EXPECT_EQ(dst.m_crColor, 0u); // untouched
            break;
        case RenderPaint::kImage: {
            auto* s = dynamic_cast<CFileImageSource*>(dst.GetImage());
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->IsSameFile(0x0102030405060708, 4321, "/img/odd.png"));
            EXPECT_EQ(s->GetRefCount(), 2); // the store's and the paint's
            // Image and pattern are separate members, and the paint's kind decides which one the
            // loaded source goes to.
            EXPECT_EQ(dst.GetPattern(), nullptr);
            break;
        }
        case RenderPaint::kPattern: {
            auto* s = dynamic_cast<CResImageSource*>(dst.GetPattern());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->GetKind(), CImageSource::kBuiltin);
            EXPECT_EQ(s->GetImageNumber(), 300);
            EXPECT_EQ(dst.GetImage(), nullptr);
            break;
        }
        default:
            // A kind the paint does not know is written as its number alone, and reading it back
            // expects nothing further.
            EXPECT_EQ(bytes.size(), 4u);
            break;
        }
    }
}

TEST(PaintRecord, PaintsNamingOneImageShareItsSource) {
    CFakeImageSourceStore store;
    RenderPaint a, b;
    a.m_nKind = RenderPaint::kImage;
    // The two paints start with separate source objects that agree in time, size and path. One is
    // used as an image and the other as a pattern, so the sharing must not depend on the paint's
    // kind.
    a.SetImage(new CFileImageSource(7, 8, "/same.jpg"));
    b.m_nKind = RenderPaint::kPattern;
    b.SetPattern(new CFileImageSource(7, 8, "/same.jpg"));
    CMemFile f;
    a.Save(f, store);
    b.Save(f, store);

    // Both records lie back to back in one file, and the second Load continues where the first
    // ended.
    f.SeekToBegin();
    CFakeImageSourceStore readStore;
    RenderPaint ra, rb;
    ra.Load(f, readStore);
    rb.Load(f, readStore);
    ASSERT_NE(ra.GetImage(), nullptr);
    EXPECT_EQ(ra.GetImage(), rb.GetPattern());
    // One reference is held by the store's list and one by each of the two paints; the second
    // record adds no entry to the list.
    EXPECT_EQ(ra.GetImage()->GetRefCount(), 3);
    EXPECT_EQ(readStore.list.size(), 1u);
}

// An image paint that lost its source cannot name one: it is written as the solid paint it
// keeps, so the file stays readable.
TEST(PaintRecord, ImagePaintWithoutSourceSavesAsSolid) {
    CFakeImageSourceStore store;
    RenderPaint p;
    p.m_nKind = RenderPaint::kPattern;
    p.m_crColor = 0x00ABCDEF;
    // The kind is written as 0 although m_nKind is kPattern, followed by the colour 0x00ABCDEF
    // with its lowest byte first.
    EXPECT_EQ(Save(p, store), (std::vector<BYTE>{0, 0, 0, 0, 0xEF, 0xCD, 0xAB, 0x00}));
}

TEST(PaintRecord, ShortReadsFail) {
    CFakeImageSourceStore writeStore;
    RenderPaint image;
    image.m_nKind = RenderPaint::kImage;
    // The path has six characters and needs no padding, so the last byte of the record belongs to
    // the path and every cut removes data that Load needs.
    image.SetImage(new CFileImageSource(1, 2, "/p.bmp"));
    RenderPaint solid;
    const RenderPaint gradient = GradientPaint();
    for (const RenderPaint* src :
         std::initializer_list<const RenderPaint*>{&solid, &gradient, &image}) {
        const std::vector<BYTE> bytes = Save(*src, writeStore);
        // The lengths run from an empty file to one byte short of the record; the complete record
        // is left out because it loads.
        for (size_t n = 0; n < bytes.size(); ++n) {
            CMemFile in(std::vector<BYTE>(bytes.begin(), bytes.begin() + n), "paint.vtb");
            CFakeImageSourceStore readStore;
            RenderPaint dst;
            ExpectInvalidFile([&] { dst.Load(in, readStore); }, "paint.vtb");
        }
    }
}

TEST(PaintRecord, BadGradientAndMissingSourceFail) {
    // A gradient kind followed by a record that is not a gradient definition.
    std::vector<BYTE> bytes = {1, 0, 0, 0, 'N', 'O', 'P', 'E', 1, 0};
    // The zeros make the record long enough to read on, so that the wrong content causes the
    // failure and not a short file.
    bytes.resize(64, 0);
    CMemFile in(bytes, "paint.vtb");
    CFakeImageSourceStore store;
    RenderPaint p;
    // A copy taken before loading, to show that the failed read leaves the gradient definition as
    // it was.
    const CQelGradientColorsDefine before = p.m_Gradient;
    ExpectInvalidFile([&] { p.Load(in, store); }, "paint.vtb");
    EXPECT_EQ(p.m_nKind, RenderPaint::kGradient); // fields read before the failure stay
    EXPECT_TRUE(p.m_Gradient == before);

    // A built-in pattern whose image cannot be made.
    RenderPaint pattern;
    pattern.m_nKind = RenderPaint::kPattern;
    pattern.SetPattern(new CResImageSource(999));
    CFakeImageSourceStore writeStore;
    CMemFile patternFile(Save(pattern, writeStore), "paint.vtb");
    CFakeImageSourceStore refusing;
    // The store now reads the number and returns null without throwing, so it falls to the paint
    // to turn a missing source into an invalid-file error.
    refusing.refuseBuiltin = true;
    RenderPaint q;
    ExpectInvalidFile([&] { q.Load(patternFile, refusing); }, "paint.vtb");
    EXPECT_EQ(q.GetPattern(), nullptr);

    // An image-source record of an unknown kind.
    CMemFile unknownSource(std::vector<BYTE>{2, 0, 0, 0, 4, 0, 0, 0}, "paint.vtb");
    RenderPaint r;
    // The first four bytes are the paint's kind, 2, and the next four name source kind 4, which
    // the store matches to no branch. The exception comes from the store and must pass through
    // Load with the file's name.
    ExpectInvalidFile([&] { r.Load(unknownSource, store); }, "paint.vtb");
}

} // namespace
