// Every one of the 40 items: its place in the table with name, flags and page, and every step of
// both scenes in frame and object mode: images of the right kind and place, the transition going
// the right way, fading, shadows in object mode, and odd sizes.
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/EffectItemTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace effect_items_test;

namespace {

struct ItemRow {
    const char* name;
    DWORD flags;
    int dialog;
};

const ItemRow kRows[kEffectItemCount] = {
    {"Static", 0x805F, 0},
    {"Turn Page", 0x8057, 0},
    {"Wave", 0x8057, 281},
    {"Slide Roll", 0x8057, 160},
    {"Gate 3D", 0x8057, 284},
    {"Flip 3D", 0x80D7, 171},
    {"Rotate 3D", 0x8057, 282},
    {"Move Slider", 0x8057, 152},
    {"Expand", 0x8057, 159},
    {"Rotate", 0x8057, 165},
    {"Rotate Rectangle", 0x8057, 158},
    {"Crush", 0x8057, 0},
    {"Crush Reveal", 0x8057, 0},
    {"Quarters Slider", 0x8057, 0},
    {"Zoom", 0x80D7, 167},
    {"Pull", 0x8057, 168},
    {"Stretch Slider", 0x8057, 169},
    {"Stretch", 0x8057, 170},
    {"Light", 0x8057, 280},
    {"Blinds", 0x8057, 153},
    {"Ellipse", 0x80D7, 154},
    {"Diamond", 0x8057, 155},
    {"Squares", 0x8057, 156},
    {"Circles", 0x8057, 156},
    {"Diamonds", 0x8057, 156},
    {"Dissolve", 0x8057, 0},
    {"Mosaic", 0x8057, 157},
    {"Clocks", 0x8057, 285},
    {"Sweep", 0x8057, 283},
    {"Eye Open", 0x8057, 0},
    {"Random Squares", 0x8057, 161},
    {"Random Bars", 0x80D7, 162},
    {"Reveal V", 0x8057, 163},
    {"Triangles", 0x8057, 164},
    {"Stripe", 0x80D7, 166},
    {"Tie", 0x80D7, 162},
    {"Gray", 0x8057, 216},
    {"Emboss", 0x8057, 215},
    {"Brightness & Contrast", 0x8057, 217},
    {"Noise", 0x8057, 214},
};

// Items whose steps show source pixels where they were, uncovered bit by bit.
bool RevealsInPlace(const std::string& name) {
    for (const char* reveal :
         {"Rotate Rectangle", "Crush Reveal", "Blinds", "Ellipse", "Diamond", "Squares", "Circles",
          "Diamonds", "Dissolve", "Clocks", "Sweep", "Eye Open", "Random Squares", "Random Bars",
          "Reveal V", "Triangles", "Tie"})
        if (name == reveal)
            return true;
    return false;
}

// Items with steps of their own, which keep the whole step image (no crop to its pixels).
bool KeepsWholeImage(const std::string& name) {
    for (const char* own : {"Static", "Move Slider", "Zoom", "Pull", "Stretch Slider", "Stretch"})
        if (name == own)
            return true;
    return false;
}

// Items whose steps share the source's drawable instead of a new image.
bool SharesDrawable(const std::string& name) {
    return name == "Static" || name == "Move Slider";
}

constexpr int kW = 40, kH = 30, kX = 5, kY = 7, kBannerW = 50, kBannerH = 44;
constexpr int kSteps = 6;

struct ModeCase {
    bool enter;
    bool objectMode;
};

std::string Describe(const CTransitionEffect& item, const ModeCase& mode, int i) {
    return item.GetName() + (mode.enter ? " enter" : " exit") +
           (mode.objectMode ? " object" : " frame") + " step " + std::to_string(i);
}

void SetMode(CTransitionEffect& item, const ModeCase& mode) {
    item.m_dwFlags &= ~(EffectFlags::kEnterScene | EffectFlags::kObjectChosen);
    if (mode.enter)
        item.m_dwFlags |= EffectFlags::kEnterScene;
    if (mode.objectMode)
        item.m_dwFlags |= EffectFlags::kObjectChosen;
}

} // namespace

TEST(EffectItems, TableOrderNamesFlagsAndPages) {
    CEffectItemSet set;
    for (int i = 0; i < kEffectItemCount; ++i) {
        CTransitionEffect* item = set.GetItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(EffectItemTable[i], item) << i;
        EXPECT_EQ(set.IndexOf(item), i);
        EXPECT_EQ(item->GetName(), kRows[i].name) << i;
        EXPECT_EQ(item->m_dwFlags, kRows[i].flags) << kRows[i].name;
        EXPECT_EQ(item->GetOptionsDialogId(), kRows[i].dialog) << kRows[i].name;
        EXPECT_FALSE(item->HasFlags(EffectFlags::kTextOnly)) << kRows[i].name;
    }
    EXPECT_EQ(set.GetItem(kEffectItemCount), nullptr);
    EXPECT_EQ(set.GetItem(-1), nullptr);
}

TEST(EffectItems, TableIsClearedWithTheSet) {
    {
        CEffectItemSet set;
        EXPECT_NE(EffectItemTable[9], nullptr);
        EXPECT_EQ(EffectItemTable[9]->GetName(), "Rotate");
    }
    for (CTransitionEffect* entry : EffectItemTable)
        EXPECT_EQ(entry, nullptr);
}

// Every step of every item in both scenes and modes: a 32-bit image drawable whose image element
// sits at the item, inside the source's rectangle (the slider moves out in frame mode), the
// transparency kept without fading, and the transition running towards the source when it
// enters and away from it when it leaves.
TEST(EffectItems, EveryStepInEveryModeHasItsPlaceAndDirection) {
    CEffectItemSet set;
    Ref<CObjItem> source = Hold(NewImageItem(Picture(kW, kH), kX, kY, 20));
    const DibPtr sourceCanvas = Canvas(kBannerW, kBannerH, {source.get()});
    for (const ModeCase mode : {ModeCase{true, false}, ModeCase{true, true}, ModeCase{false, false},
                                ModeCase{false, true}}) {
        for (int index = 0; index < kEffectItemCount; ++index) {
            CTransitionEffect& item = *set.GetItem(index);
            const std::string name = item.GetName();
            SetMode(item, mode);
            std::vector<int64_t> distance;
            for (int i = 0; i < kSteps; ++i) {
                SCOPED_TRACE(Describe(item, mode, i));
                Ref<CObjItem> step = Step(item, source.get(), i, kSteps);
                const DibPtr canvas = Canvas(kBannerW, kBannerH, {step.get()});
                distance.push_back(Distance(canvas.get(), sourceCanvas.get()));
                if (!step)
                    continue;
                const BITMAPINFOHEADER* image = ImageOf(step.get());
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->biBitCount, 32);
                EXPECT_EQ(step->m_nTransparency,
                          name == "Static" ? item.FadeTransparency(source.get(), i, kSteps) : 20);
                if (SharesDrawable(name) && !mode.objectMode) {
                    EXPECT_EQ(step->GetObject(), source->GetObject());
                } else {
                    EXPECT_EQ(step->GetObject()->m_nKind, CDibObject::kImage);
                    auto* element = dynamic_cast<CImageElement*>(step->GetObject()->GetContent());
                    ASSERT_NE(element, nullptr);
                    EXPECT_EQ(element->GetImage(), image);
                    EXPECT_EQ(element->GetFrame().m_dOriginX, step->m_nX);
                    EXPECT_EQ(element->GetFrame().m_dOriginY, step->m_nY);
                }
                if (!KeepsWholeImage(name)) {
                    int left, top, right, bottom;
                    GetOpaqueBounds(image, left, top, right, bottom);
                    EXPECT_EQ(left + top + right + bottom, 0) << "not cropped";
                }
                if (name != "Move Slider" || mode.objectMode) {
                    EXPECT_GE(step->m_nX, kX);
                    EXPECT_GE(step->m_nY, kY);
                    EXPECT_LE(step->m_nX + image->biWidth, kX + kW);
                    EXPECT_LE(step->m_nY + image->biHeight, kY + kH);
                }
                if (RevealsInPlace(name)) {
                    // Fully covered pixels are the source's own, where they were.
                    for (int y = 0; y < kBannerH; ++y)
                        for (int x = 0; x < kBannerW; ++x)
                            if ((GetPx(canvas.get(), x, y) >> 24) == 255 - 20) {
                                ASSERT_EQ(GetPx(canvas.get(), x, y),
                                          GetPx(sourceCanvas.get(), x, y))
                                    << x << "," << y;
                            }
                }
            }
            // The light band crosses the image at one strength, and the wave runs one whole period:
            // neither comes closer to the source as it goes.
            if (name == "Light" || name == "Wave")
                continue;
            SCOPED_TRACE(Describe(item, mode, -1));
            if (mode.enter)
                EXPECT_GT(distance.front(), distance.back());
            else
                EXPECT_LT(distance.front(), distance.back());
        }
    }
}

TEST(EffectItems, FadingRunsTheRightWayForEveryItem) {
    CEffectItemSet set;
    Ref<CObjItem> source = Hold(NewImageItem(Picture(kW, kH), kX, kY, 30));
    for (bool enter : {true, false}) {
        for (int index = 0; index < kEffectItemCount; ++index) {
            CTransitionEffect& item = *set.GetItem(index);
            SetMode(item, ModeCase{enter, false});
            item.m_dwFlags |= EffectFlags::kFadeOn;
            int previous = enter ? 256 : -1;
            for (int i = 0; i < kSteps; ++i) {
                SCOPED_TRACE(Describe(item, ModeCase{enter, false}, i));
                Ref<CObjItem> step = Step(item, source.get(), i, kSteps);
                if (!step)
                    continue;
                EXPECT_EQ(step->m_nTransparency, item.FadeTransparency(source.get(), i, kSteps));
                if (enter)
                    EXPECT_LT(step->m_nTransparency, previous);
                else
                    EXPECT_GT(step->m_nTransparency, previous);
                previous = step->m_nTransparency;
            }
            // Leaving ends invisible; entering stays short of the source's own.
            if (!enter)
                EXPECT_EQ(item.FadeTransparency(source.get(), kSteps - 1, kSteps), 255);
            else
                EXPECT_GT(item.FadeTransparency(source.get(), kSteps - 1, kSteps), 30);
        }
    }
}

// In object mode a step carries the object's drop shadow; a frame snapshot's step carries none.
TEST(EffectItems, ObjectModeStepsKeepTheObjectsShadow) {
    CEffectItemSet set;
    Ref<CObjItem> source = Hold(NewImageItem(Picture(kW, kH), kX, kY));
    CDibObject* drawable = source->GetObject();
    drawable->m_nShadowStyle = CDibObject::kDropShadow;
    drawable->m_nDistance = 3;
    drawable->UpdateShadow();
    ASSERT_NE(drawable->GetShadowBitmap(), nullptr);
    for (bool objectMode : {true, false}) {
        for (int index = 0; index < kEffectItemCount; ++index) {
            CTransitionEffect& item = *set.GetItem(index);
            SetMode(item, ModeCase{true, objectMode});
            Ref<CObjItem> step = Step(item, source.get(), kSteps - 1, kSteps);
            ASSERT_NE(step, nullptr) << item.GetName();
            if (step->GetObject() == drawable)
                continue; // the same drawable, shadow and all
            EXPECT_EQ(step->GetObject()->GetShadowBitmap() != nullptr, objectMode)
                << item.GetName() << (objectMode ? " object" : " frame");
            if (objectMode) {
                EXPECT_EQ(step->GetObject()->m_nShadowStyle, CDibObject::kDropShadow);
            }
        }
    }
}

// Sizes the arithmetic has to survive: a single pixel, an odd narrow image, steps beyond the
// count, a count of 0.
TEST(EffectItems, OddSizesAndCountsRenderSafely) {
    CEffectItemSet set;
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 7}, std::pair{7, 2}}) {
        Ref<CObjItem> source = Hold(NewImageItem(Picture(w, h), 2, 3));
        for (int index = 0; index < kEffectItemCount; ++index) {
            CTransitionEffect& item = *set.GetItem(index);
            for (bool enter : {true, false}) {
                SetMode(item, ModeCase{enter, true});
                for (auto [i, n] : {std::pair{0, 1}, std::pair{0, 3}, std::pair{2, 3},
                                    std::pair{5, 3}, std::pair{-2, 3}, std::pair{0, 0}}) {
                    Ref<CObjItem> step = Step(item, source.get(), i, n);
                    if (const BITMAPINFOHEADER* image = ImageOf(step.get())) {
                        EXPECT_GE(image->biWidth, 1) << item.GetName();
                        EXPECT_GE(image->biHeight, 1) << item.GetName();
                    }
                }
            }
        }
    }
}

TEST(EffectItems, SourcesWithoutAnImageGiveNoStep) {
    CEffectItemSet set;
    Ref<CObjItem> bare = Hold(new CObjItem);
    for (int index = 1; index < kEffectItemCount; ++index) {
        EXPECT_EQ(set.GetItem(index)->RenderStep(bare.get(), 0, 4), nullptr)
            << set.GetItem(index)->GetName();
        EXPECT_EQ(set.GetItem(index)->RenderStep(nullptr, 0, 4), nullptr);
    }
}

// A frame's snapshot has empty, fully transparent areas around its objects: samples that fall
// with all their weight on transparent pixels beside opaque ones ("Gate 3D", "Flip 3D",
// "Rotate 3D", "Rotate", "Crush", "Pull", "Stretch Slider", "Stretch") must still render.
TEST(EffectItems, StepsOfASourceWithTransparentAreas) {
    CEffectItemSet set;
    DibPtr image = Picture(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (x < 6 || y < 4 || (x > 20 && x < 26) || y > 25)
                SetPx(image.get(), x, y, 0);
    Ref<CObjItem> source = Hold(NewImageItem(std::move(image), kX, kY));
    for (int index = 0; index < kEffectItemCount; ++index) {
        CTransitionEffect& item = *set.GetItem(index);
        for (bool enter : {true, false}) {
            SetMode(item, ModeCase{enter, false});
            for (int i = 0; i < kSteps; ++i) {
                Ref<CObjItem> step = Step(item, source.get(), i, kSteps);
                if (const BITMAPINFOHEADER* shown = ImageOf(step.get())) {
                    EXPECT_GT(CountShown(shown), 0) << item.GetName() << " step " << i;
                }
            }
        }
    }
}
