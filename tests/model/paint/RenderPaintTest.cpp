// The paint record's defaults, copies and image references.
#include "model/paint/RenderPaint.h"
#include "model/app/VantoraApp.h"

#include <gtest/gtest.h>

namespace {

// A source held by the test, so counts can be read after the paints drop theirs.
template <class T> struct HeldSource {
    // A new source starts with no references, so this makes the count 1. Each paint slot that
    // takes the source adds one more, which is why the tests below read 2 for the holder plus one
    // slot.
    explicit HeldSource(T* p) : source(p) { source->AddRef(); }
    // The holders are declared before the paints in each test, so they are destroyed after them
    // and this is the last reference to go.
    ~HeldSource() { source->Release(); }
    T* source;
};

TEST(RenderPaint, Defaults) {
    RenderPaint p;
    EXPECT_EQ(p.m_nKind, RenderPaint::kSolid);
    // A fresh paint holds no reference at all, so destroying it touches no source.
    EXPECT_EQ(p.GetImage(), nullptr);
    EXPECT_EQ(p.GetPattern(), nullptr);
    EXPECT_EQ(p.m_nReverse, 0);
    EXPECT_EQ(p.m_nAngle, 0);
    EXPECT_EQ(p.m_nGradientMode, kLinearGradient);
    // The first built-in preset: green to white, opaque.
    ASSERT_EQ(p.m_Gradient.GetColorStopCount(), 2);
    EXPECT_EQ(p.m_Gradient.GetColorStop(0).crColor, 0x11D43Eu);
    EXPECT_EQ(p.m_Gradient.GetColorStop(1).nPosition, 4096);
    EXPECT_EQ(p.m_Gradient.GetColorStop(1).crColor, 0xFFFFFFu);
    ASSERT_EQ(p.m_Gradient.GetTransparencyStopCount(), 2);
    EXPECT_EQ(p.m_Gradient.GetTransparencyStop(0).nOpacity, 100);
    EXPECT_EQ(p.m_Gradient.GetTransparencyStop(1).nOpacity, 100);
    // Compares the whole gradient, so the paint's default and the application's first preset must
    // be changed together. The application object has to exist before the presets are read.
    EXPECT_TRUE(p.m_Gradient == AfxGetApp()->m_GradientPresets[0]);
}

// Gives the source paint a kind, gradient, reverse flag, angle and mode that differ from the
// defaults tested above, so a field that Assign leaves out shows up in the target as its default.
TEST(RenderPaint, AssignCopiesFieldsAndMovesReferences) {
    HeldSource<CImageSource> a(new CResImageSource(300)), b(new CResImageSource(301));
    HeldSource<CImageSource> c(new CFileImageSource(5, 6, "/x.png"));
    RenderPaint src, dst;
    src.m_nKind = RenderPaint::kGradient;
    src.m_crColor = 0x123456;
    // The new stop at 2048 lies before the default end stop at 4096 and becomes index 1, which
    // brings the count from 2 to 3.
    src.m_Gradient.InsertColorStop({2048, 30, 0xFF0000, 2});
    src.m_nReverse = 1;
    src.m_nAngle = 45;
    src.m_nGradientMode = kDiamondGradient;
    src.SetImage(a.source);
    src.SetPattern(b.source);
    // The target starts with an image of its own, so Assign has to let go of c as well as take a
    // and b.
    dst.SetImage(c.source);
    EXPECT_EQ(c.source->GetRefCount(), 2);

    dst.Assign(src);
    EXPECT_EQ(dst.m_nKind, RenderPaint::kGradient);
    EXPECT_EQ(dst.m_crColor, 0x123456u);
    EXPECT_TRUE(dst.m_Gradient == src.m_Gradient);
    EXPECT_EQ(dst.m_nReverse, 1);
    EXPECT_EQ(dst.m_nAngle, 45);
    EXPECT_EQ(dst.m_nGradientMode, kDiamondGradient);
    EXPECT_EQ(dst.GetImage(), a.source);
    EXPECT_EQ(dst.GetPattern(), b.source);
    // Three owners: the holder, src and dst.
    EXPECT_EQ(a.source->GetRefCount(), 3);
    EXPECT_EQ(b.source->GetRefCount(), 3);
    // Back to the holder alone, as dst gave up its former image.
    EXPECT_EQ(c.source->GetRefCount(), 1);

    // The gradient is a deep copy.
    src.m_Gradient.RemoveColorStop(1);
    // src is now down to 2 stops, so a shared stop array would show here as 2.
    EXPECT_EQ(dst.m_Gradient.GetColorStopCount(), 3);

    // Self-assignment and assigning equal references change no count.
    dst.Assign(dst);
    dst.Assign(src);
    EXPECT_EQ(a.source->GetRefCount(), 3);
    EXPECT_EQ(b.source->GetRefCount(), 3);

    RenderPaint copy(dst);
    EXPECT_EQ(copy.GetImage(), a.source);
    EXPECT_EQ(a.source->GetRefCount(), 4);
    // Assigning an empty paint releases the image that the copy held, so the count goes from 4
    // back to 3.
    copy = RenderPaint();
    EXPECT_EQ(a.source->GetRefCount(), 3);
}

TEST(RenderPaint, SettersAndDestructionBalanceCounts) {
    HeldSource<CImageSource> a(new CResImageSource(300)), b(new CResImageSource(301));
    {
        RenderPaint p;
        p.SetImage(a.source);
        // Setting the image that is already there must leave one reference for the slot, not two.
        p.SetImage(a.source);
        p.SetPattern(a.source);
        // The holder, the image slot and the pattern slot: each slot counts for itself, even when
        // both hold the same source.
        EXPECT_EQ(a.source->GetRefCount(), 3);
        p.SetPattern(b.source);
        EXPECT_EQ(a.source->GetRefCount(), 2);
        p.SetImage(nullptr);
        EXPECT_EQ(a.source->GetRefCount(), 1);
        EXPECT_EQ(b.source->GetRefCount(), 2);
    }
    // The paint's destructor released the pattern still set at the end of the block, from 2 to 1.
    EXPECT_EQ(b.source->GetRefCount(), 1);
}

TEST(RenderPaint, SwitchingKindKeepsTheOthers) {
    RenderPaint p;
    p.m_nKind = RenderPaint::kGradient;
    p.m_nAngle = 200;
    p.m_nGradientMode = kAngleGradient;
    p.m_nReverse = 1;
    // A copy of its own, so that the last check does not compare the gradient with itself.
    const CQelGradientColorsDefine gradient = p.m_Gradient;
    p.m_nKind = RenderPaint::kSolid;
    p.m_nKind = RenderPaint::kGradient;
    EXPECT_EQ(p.m_nAngle, 200);
    EXPECT_EQ(p.m_nGradientMode, kAngleGradient);
    EXPECT_EQ(p.m_nReverse, 1);
    EXPECT_TRUE(p.m_Gradient == gradient);
}

TEST(RenderPaint, FindImagesLooksAtImageThenPattern) {
    HeldSource<CImageSource> res(new CResImageSource(280)), res2(new CResImageSource(281));
    HeldSource<CImageSource> file(new CFileImageSource(1000, 77, "/a/B.png"));
    HeldSource<CImageSource> pair(new CResImageSource(280, 5));
    RenderPaint p;
    EXPECT_EQ(p.FindBuiltinImage(280), nullptr);

    p.SetImage(pair.source); // a pair is not a built-in image, whatever its first value
    p.SetPattern(res.source);
    EXPECT_EQ(p.FindBuiltinImage(280), res.source); // whatever the kind
    EXPECT_EQ(p.FindBuiltinImage(281), nullptr);

    p.SetImage(res2.source);
    EXPECT_EQ(p.FindBuiltinImage(281), res2.source);
    // The two built-in sources change places, so 280 is now found in the image slot, where before
    // it was found in the pattern slot.
    p.SetImage(res.source);
    p.SetPattern(res2.source);
    EXPECT_EQ(p.FindBuiltinImage(280), res.source);

    p.SetPattern(file.source);
    // Size values and path must all match: the three lines after this one change one of them at a
    // time.
    EXPECT_EQ(p.FindFileImage(1000, 77, "/a/B.png"), file.source);
    EXPECT_EQ(p.FindFileImage(1000, 77, "/a/b.png"), nullptr); // case-sensitive
    EXPECT_EQ(p.FindFileImage(1001, 77, "/a/B.png"), nullptr);
    EXPECT_EQ(p.FindFileImage(1000, 78, "/a/B.png"), nullptr);
    // 281 left the pattern slot when the file source replaced it, so it is not found although its
    // holder still keeps it alive.
    EXPECT_EQ(p.FindBuiltinImage(281), nullptr);
}

} // namespace
