// What every item shares: progress and fade of step i of n, the item a step of the bar and the
// preview shows, which items the list offers for a frame, selection with and without an option
// page, and cutting an item to a rectangle.
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/EffectItemTestUtil.h"
#include "animation/effects/EffectOptionsHost.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/outline/PathGearFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace effect_items_test;

namespace {

// An item of the generic kind with chosen flags.
struct PlainItem : CTransitionEffect {
    explicit PlainItem(DWORD flags, int dialog = 0) : CTransitionEffect("Plain", flags, dialog) {}
};

} // namespace

TEST(TransitionEffect, StepProgressEntersTowardsOneAndLeavesToZero) {
    PlainItem enter(EffectFlags::kDefault), exit(EffectFlags::kDefault & ~EffectFlags::kEnterScene);
    for (int i = 0; i < 10; ++i) {
        // Entering divides by n + 1 because the source itself follows as the key end: ten steps
        // run from 1/11 to 10/11 and stop short of 1. Leaving divides by n, so its last step
        // reaches 0.
        EXPECT_DOUBLE_EQ(enter.StepProgress(i, 10), (i + 1) / 11.0);
        EXPECT_DOUBLE_EQ(exit.StepProgress(i, 10), 1 - (i + 1) / 10.0);
    }
    EXPECT_DOUBLE_EQ(exit.StepProgress(0, 10), 0.9);
    EXPECT_DOUBLE_EQ(exit.StepProgress(9, 10), 0.0);
    // Counts below 1 and steps beyond the count stay within 0 .. 1.
    EXPECT_DOUBLE_EQ(exit.StepProgress(0, 0), 0.0);
    // Without the limits, step 7 of 3 would give 1 - 8/3 = -1.67 leaving and 8/4 = 2 entering, and
    // step -5 would give -4/4 = -1.
    EXPECT_DOUBLE_EQ(exit.StepProgress(7, 3), 0.0);
    EXPECT_DOUBLE_EQ(enter.StepProgress(7, 3), 1.0);
    EXPECT_DOUBLE_EQ(enter.StepProgress(-5, 3), 0.0);
}

TEST(TransitionEffect, FadeTransparencyByScene) {
    struct Case {
        DWORD flags;
        // The source's own transparency, from 0 for opaque to 255 for invisible.
        int source;
        std::vector<int> expected; // steps 0 .. 3 of 4
    };
    // Leaving adds (255 - source) x (i + 1) / n to the source's value: from 55, step 0 of 4 gives
    // 55 + 200 / 4 = 105. Entering takes (255 - source) x (i + 1) / (n + 1) away from 255: 255 -
    // 200 / 5 = 215. The share is cut to a whole number, so 255 / 4 counts as 63.
    const Case cases[] = {
        {0x8057 | EffectFlags::kFadeOn, 0, {204, 153, 102, 51}},
        {0x8017 | EffectFlags::kFadeOn, 0, {63, 127, 191, 255}},
        {0x8017 | EffectFlags::kFadeOn, 55, {105, 155, 205, 255}},
        {0x8057 | EffectFlags::kFadeOn, 55, {215, 175, 135, 95}},
        {0x8057, 55, {55, 55, 55, 55}},                             // fade off
        {0x8053 | EffectFlags::kFadeOn, 55, {55, 55, 55, 55}},      // fade not allowed
        {0x8017 | EffectFlags::kFadeOn, 300, {255, 255, 255, 255}}, // damaged transparency
    };
    for (const Case& c : cases) {
        PlainItem item(c.flags);
        Ref<CObjItem> source = Hold(new CObjItem);
        source->m_nTransparency = c.source;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(item.FadeTransparency(source.get(), i, 4), c.expected[size_t(i)])
                << std::hex << c.flags << std::dec << " from " << c.source << " step " << i;
    }
    // Steps beyond the count stay transparencies instead of wrapping round.
    PlainItem exit(0x8017 | EffectFlags::kFadeOn);
    Ref<CObjItem> opaque = Hold(new CObjItem);
    // Step 9 of 4 works out at 255 x 10 / 4 = 637, which a byte would turn into 125, so the result
    // is held at 255. A count of 0 gives 255 too.
    EXPECT_EQ(exit.FadeTransparency(opaque.get(), 9, 4), 255);
    EXPECT_EQ(exit.FadeTransparency(opaque.get(), 0, 0), 255);
}

TEST(TransitionEffect, StaticCopiesTheSourceAlwaysFaded) {
    CStaticTransition item;
    EXPECT_TRUE(item.HasFlags(EffectFlags::kFadeOn));
    Ref<CObjItem> source = Hold(NewImageItem(Picture(6, 4), 3, 2));
    Ref<CObjItem> step = Step(item, source.get(), 1, 4);
    ASSERT_NE(step, nullptr);
    // The step shares the source's drawable instead of copying it, so a change to the drawable
    // would show in both.
    EXPECT_EQ(step->GetObject(), source->GetObject());
    EXPECT_EQ(step->m_nX, 3);
    EXPECT_EQ(step->m_nY, 2);
    // Entering, step 1 of 4: 255 - 255 x 2 / 5 = 153.
    EXPECT_EQ(step->m_nTransparency, 153);
}

// The bar and the preview show the source itself at the key end of the transition.
TEST(TransitionEffect, StepItemOfTheBarShowsTheSourceAtTheKeyEnd) {
    CStaticTransition item;
    Ref<CObjItem> source = Hold(NewImageItem(Picture(6, 4), 0, 0));
    // Three steps make positions 0 to 3. Entering, position 3 is the key end and returns the
    // source itself, which the test already holds. The rendered positions return a new item, which
    // is why those go through Hold.
    EXPECT_EQ(GetEffectStepItem(&item, source.get(), 3, 3), source.get());
    Ref<CObjItem> first = Hold(GetEffectStepItem(&item, source.get(), 0, 3));
    EXPECT_NE(first.get(), source.get());
    EXPECT_EQ(first->m_nTransparency, 255 - 255 / 4);

    item.m_dwFlags &= ~EffectFlags::kEnterScene;
    // With the enter bit gone, the key end moves from the last position to the first.
    EXPECT_EQ(GetEffectStepItem(&item, source.get(), 0, 3), source.get());
    // Leaving, step k shows RenderStep of k - 1: step 3 of 3 is the last, invisible one.
    Ref<CObjItem> last = Hold(GetEffectStepItem(&item, source.get(), 3, 3));
    EXPECT_EQ(last->m_nTransparency, 255);
    EXPECT_EQ(GetEffectStepItem(nullptr, source.get(), 1, 3), nullptr);
    EXPECT_EQ(GetEffectStepItem(&item, nullptr, 1, 3), nullptr);
}

TEST(TransitionEffect, ListingByFlagsAndSelection) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    CObjItem* picture = NewImageItem(Picture(4, 4), 0, 0);
    frame->m_ObjList.AddTail(picture);
    // A text object: a vector shape whose outline is text.
    Ref<CDibObject> textDrawable = Hold(new CDibObject(CDibObject::kShape));
    auto* textElement = new CShapeElement;
    // The outline's type is what makes this shape text. The box further down is built the same way
    // with another type and is refused.
    textElement->SetPathGear(CreatePathGearByType(PathGearType::Text));
    textDrawable->SetContent(textElement);
    CObjItem* text = NewItem(textDrawable.get(), 0, 0);
    frame->m_ObjList.AddTail(text);

    PlainItem whole(EffectFlags::kDefault);
    PlainItem objectOnly(EffectFlags::kDefault & ~EffectFlags::kFrameAllowed);
    PlainItem frameOnly(EffectFlags::kFrameAllowed);
    PlainItem textOnly(EffectFlags::kDefault | EffectFlags::kTextOnly);

    EXPECT_TRUE(IsEffectItemListed(whole, *frame));
    EXPECT_FALSE(IsEffectItemListed(objectOnly, *frame)); // nothing selected
    EXPECT_TRUE(IsEffectItemListed(frameOnly, *frame));
    // The default flags allow a whole frame, yet a text-only item still needs a selected text
    // object.
    EXPECT_FALSE(IsEffectItemListed(textOnly, *frame));

    frame->m_SelList.AddTail(picture);
    EXPECT_TRUE(IsEffectItemListed(objectOnly, *frame));
    EXPECT_FALSE(IsEffectItemListed(textOnly, *frame)); // an image is refused

    frame->m_SelList.AddTail(text); // the last selected counts
    EXPECT_TRUE(IsEffectItemListed(textOnly, *frame));
    // The same two objects are selected again in the opposite order, so the refusal below can come
    // from the order alone.
    frame->m_SelList.Remove(text);
    frame->m_SelList.Remove(picture);
    frame->m_SelList.AddTail(text);
    frame->m_SelList.AddTail(picture);
    EXPECT_FALSE(IsEffectItemListed(textOnly, *frame));

    // A shape that is not text is refused as well.
    Ref<CDibObject> shape = Hold(new CDibObject(CDibObject::kShape));
    auto* shapeElement = new CShapeElement;
    shapeElement->SetPathGear(CreatePathGearByType(PathGearType::Rectangle));
    shape->SetContent(shapeElement);
    CObjItem* box = NewItem(shape.get(), 0, 0);
    frame->m_ObjList.AddTail(box);
    frame->m_SelList.AddTail(box);
    EXPECT_FALSE(IsEffectItemListed(textOnly, *frame));
}

namespace {

struct HostRecorder : CEffectOptionsHost {
    void EnableStyleControls(CTransitionEffect* item) override {
        calls.push_back("style " + item->GetName());
    }
    CEffectOptionsPage* CreateOptionsPage(CTransitionEffect* owner, int dialogId) override {
        // Logged before the failure is decided, so a page that cannot be made still leaves its
        // "create" entry.
        calls.push_back("create " + std::to_string(dialogId));
        // The address of an int passed off as a page: it is non-null and can be handed back, but
        // nothing may read through it.
        return failCreate ? nullptr : reinterpret_cast<CEffectOptionsPage*>(&pageToken);
    }
    void PlaceOptionsPage(CEffectOptionsPage* page) override { calls.push_back("place"); }
    void DestroyOptionsPage(CEffectOptionsPage* page) override { calls.push_back("destroy"); }
    void EnableFadeCheck(BOOL enable) override { calls.push_back(enable ? "fade on" : "fade off"); }
    std::vector<std::string> calls;
    bool failCreate = false;
    int pageToken = 0;
};

using Calls = std::vector<std::string>;

} // namespace

TEST(TransitionEffect, SelectionMakesAndDropsTheOptionPage) {
    HostRecorder bar;
    CWaveTransition wave;
    EXPECT_TRUE(wave.Activate(&bar));
    EXPECT_NE(wave.GetOptionPage(), nullptr);
    // Deactivate clears the page pointer as well as having the page destroyed, so no pointer to a
    // destroyed page remains.
    EXPECT_TRUE(wave.Deactivate(&bar));
    EXPECT_EQ(wave.GetOptionPage(), nullptr);
    EXPECT_EQ(bar.calls, (Calls{"style Wave", "create 281", "place", "destroy"}));

    // A page that cannot be made: still TRUE, nothing placed or destroyed.
    bar.calls.clear();
    bar.failCreate = true;
    EXPECT_TRUE(wave.Activate(&bar));
    EXPECT_EQ(wave.GetOptionPage(), nullptr);
    EXPECT_TRUE(wave.Deactivate(&bar));
    EXPECT_EQ(bar.calls, (Calls{"style Wave", "create 281"}));

    // Without a page only the style controls follow.
    bar.calls.clear();
    CDissolveTransition dissolve;
    dissolve.Activate(&bar);
    dissolve.Deactivate(&bar);
    EXPECT_EQ(bar.calls, (Calls{"style Dissolve"}));

    // Static holds its fade check off while it is selected.
    bar.calls.clear();
    CStaticTransition still;
    still.Activate(&bar);
    // Deactivate has to enable the fade check again, or it would stay off for the next item
    // selected.
    still.Deactivate(&bar);
    EXPECT_EQ(bar.calls, (Calls{"style Static", "fade off", "fade on"}));
}

TEST(TransitionEffect, ClipItemToRectKeepsTheOverlapInPlace) {
    Ref<CObjItem> item = Hold(NewImageItem(Picture(10, 8), 4, 6, 70));
    item->GetObject()->m_nShadowStyle = CDibObject::kOuterGlow;
    item->GetObject()->UpdateShadow();
    // The item covers x 4 to 14 and y 6 to 14, right and bottom edges not included. The rectangle
    // ends at x = 9, so 5 of the 10 columns and all 8 rows remain.
    Ref<CObjItem> clipped = Hold(CTransitionEffect::ClipItemToRect(item.get(), RECT{0, 0, 9, 20}));
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->m_nX, 4);
    EXPECT_EQ(clipped->m_nY, 6);
    EXPECT_EQ(clipped->m_nTransparency, 70);
    const BITMAPINFOHEADER* image = ImageOf(clipped.get());
    ASSERT_EQ(image->biWidth, 5);
    ASSERT_EQ(image->biHeight, 8);
    const BITMAPINFOHEADER* whole = ImageOf(item.get());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetPx(image, x, y), GetPx(whole, x, y));
    // The clipped item has a shadow bitmap of its own to draw, not just the style copied from the
    // source.
    EXPECT_NE(clipped->GetObject()->GetShadowBitmap(), nullptr);
    EXPECT_EQ(clipped->GetObject()->m_nShadowStyle, CDibObject::kOuterGlow);

    Ref<CObjItem> corner =
        Hold(CTransitionEffect::ClipItemToRect(item.get(), RECT{12, 12, 30, 30}));
    EXPECT_EQ(corner->m_nX, 12);
    EXPECT_EQ(corner->m_nY, 12);
    // The clip starts at (12, 12) and the item at (4, 6), so the first pixel is the source's (12 -
    // 4, 12 - 6) = (8, 6).
    EXPECT_EQ(GetPx(ImageOf(corner.get()), 0, 0), GetPx(whole, 8, 6));

    // This rectangle begins at x = 14, just where the item ends, and the next one has no width. An
    // empty overlap gives null rather than an item without pixels.
    EXPECT_EQ(CTransitionEffect::ClipItemToRect(item.get(), RECT{14, 0, 20, 20}), nullptr);
    EXPECT_EQ(CTransitionEffect::ClipItemToRect(item.get(), RECT{5, 5, 5, 9}), nullptr);
    EXPECT_EQ(CTransitionEffect::ClipItemToRect(nullptr, RECT{0, 0, 9, 9}), nullptr);
}
