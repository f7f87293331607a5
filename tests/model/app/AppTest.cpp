/*
 * Checks the application object's settings, its lookup through AfxGetApp, the gradient preset
 * table and the default export name. The settings tests put values into an in-memory profile,
 * attach it with SetProfile and then call LoadSettings, or fill the fields, call SaveSettings and
 * load them into a second object. The profile is what carries state from one application object to
 * the next, so it is declared before them and outlives them. Constructing an application also
 * changes what AfxGetApp returns, which matters to a test that holds more than one.
 */
#include "model/app/VantoraApp.h"

#include <gtest/gtest.h>

namespace {

// The pointer to member lets one loop check a different field for each row.
struct SettingCase {
    const char* key;
    int stored;
    int expected;
    int CVantoraApp::*member;
};

} // namespace

TEST(AppSettings, OutOfRangeValuesFallBackToTheirDefaults) {
    // The rows sit on the limits where they can: a width of 2000 is kept while 2001 becomes the
    // default 468, not the nearest allowed value. Zero is refused for the frame count but kept for
    // the key frame delay.
    const SettingCase cases[] = {
        {"NewBannerWidth", 0, 468, &CVantoraApp::m_nNewBannerWidth},
        {"NewBannerWidth", 2001, 468, &CVantoraApp::m_nNewBannerWidth},
        {"NewBannerWidth", 2000, 2000, &CVantoraApp::m_nNewBannerWidth},
        {"NewBannerHeight", 1, 1, &CVantoraApp::m_nNewBannerHeight},
        {"UndoMaxTimes", 0, 52, &CVantoraApp::m_nUndoMaxTimes},
        {"UndoMaxTimes", -5, 52, &CVantoraApp::m_nUndoMaxTimes},
        {"UndoMaxTimes", 100000, 100000, &CVantoraApp::m_nUndoMaxTimes},
        {"RenderEffectIndex", -1, 0, &CVantoraApp::m_nRenderEffectIndex},
        {"RenderEffectIndex", 39, 39, &CVantoraApp::m_nRenderEffectIndex},
        {"GeneratedFramesCount", 0, 10, &CVantoraApp::m_nGeneratedFramesCount},
        {"GeneratedFramesCount", 301, 10, &CVantoraApp::m_nGeneratedFramesCount},
        {"GeneratedFramesDelay", 32768, 20, &CVantoraApp::m_nGeneratedFramesDelay},
        {"GeneratedFramesDelay", -1, 20, &CVantoraApp::m_nGeneratedFramesDelay},
        {"GeneratedKeyFrameDelay", 0, 0, &CVantoraApp::m_nGeneratedKeyFrameDelay},
        {"NewBannerShapeStyle", 15, 0, &CVantoraApp::m_nNewBannerShapeStyle},
        {"NewBannerShapeStyle", 14, 14, &CVantoraApp::m_nNewBannerShapeStyle},
    };
    for (const SettingCase& c : cases) {
        // A new profile holding a single key keeps one row's stored value from reaching the next.
        CMemoryProfile profile;
        profile.WriteProfileInt("Default", c.key, c.stored);
        CVantoraApp app;
        app.SetProfile(&profile);
        app.LoadSettings();
        EXPECT_EQ(app.*c.member, c.expected) << c.key << " = " << c.stored;
    }
}

TEST(AppSettings, SaveWritesEveryKeyAndLoadReadsThemBack) {
    CMemoryProfile profile;
    {
        CVantoraApp app;
        app.SetProfile(&profile);
        app.m_crFillColor = 0x123456;
        app.m_crStrokeColor = 0x654321;
        app.m_nNewBannerWidth = 728;
        app.m_bPreviewPicture = FALSE;
        app.SaveSettings();
    }
    // This looks only for the keys' presence, so it also covers settings the test left at their
    // defaults; the values are compared after loading.
    for (const char* key : {"PreviewPic", "UndoMaxTimes", "NewBannerWidth", "NewBannerHeight",
                            "NewBannerFilledSolidColor", "NewBannerShapeStyle", "RenderEffectIndex",
                            "GeneratedFramesCount", "GeneratedFramesDelay",
                            "GeneratedKeyFrameDelay", "FilledColor", "StrokenColor"})
        EXPECT_TRUE(profile.Contains("Default", key)) << key;
    CVantoraApp app;
    app.SetProfile(&profile);
    app.LoadSettings();
    EXPECT_EQ(app.m_crFillColor, 0x123456u);
    EXPECT_EQ(app.m_crStrokeColor, 0x654321u);
    EXPECT_EQ(app.m_nNewBannerWidth, 728);
    EXPECT_EQ(app.m_bPreviewPicture, FALSE);
}

// The file dialogs' size is kept apart from the other settings, and only once the user gave one.
TEST(AppSettings, TheFileDialogSizeIsKeptAsAPair) {
    const struct {
        int width, height;    // stored
        int expectW, expectH; // read
    } cases[] = {{700, 460, 700, 460}, {0, 460, 0, 0}, {700, -1, 0, 0}, {40000, 460, 0, 0}};
    // One bad half discards both: 700 x -1 reads back as 0 x 0, so a stored width is not combined
    // with a missing height.
    for (const auto& c : cases) {
        CMemoryProfile profile;
        profile.WriteProfileInt("FileDialog", "Width", c.width);
        profile.WriteProfileInt("FileDialog", "Height", c.height);
        CVantoraApp app;
        app.SetProfile(&profile);
        app.LoadSettings();
        EXPECT_EQ(app.m_nFileDialogWidth, c.expectW) << c.width << " x " << c.height;
        EXPECT_EQ(app.m_nFileDialogHeight, c.expectH) << c.width << " x " << c.height;
    }
    CMemoryProfile profile;
    CVantoraApp app;
    app.SetProfile(&profile);
    app.SaveSettings();
    // The size is still unset here, so saving must not create the key; after the fields are
    // filled, the same call on the same object has to write it.
    EXPECT_FALSE(profile.Contains("FileDialog", "Width"));
    app.m_nFileDialogWidth = 820;
    app.m_nFileDialogHeight = 500;
    app.SaveSettings();
    CVantoraApp next;
    next.SetProfile(&profile);
    next.LoadSettings();
    EXPECT_EQ(next.m_nFileDialogWidth, 820);
    EXPECT_EQ(next.m_nFileDialogHeight, 500);
}

TEST(AppObject, TheLastConstructedIsTheApplication) {
    CVantoraApp outer;
    {
        CVantoraApp inner;
        // The inner object replaces the outer one although both are alive.
        EXPECT_EQ(AfxGetApp(), &inner);
    }
    // Without a registered application the model still finds one, with its presets built.
    CVantoraApp* fallback = AfxGetApp();
    // outer still exists, but this test has not built its presets. The checks accept whichever
    // object is returned, provided it is not null and its first preset has two colour stops.
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->m_GradientPresets[0].GetColorStopCount(), 2);
}

TEST(GradientPresets, TableShapes) {
    CVantoraApp app;
    app.BuildGradientPresets();
    const auto& p = app.m_GradientPresets;
    EXPECT_EQ(p[0].GetColorStop(0).crColor, 0x11D43Eu);
    EXPECT_EQ(p[0].GetTransparencyStopCount(), 2);
    EXPECT_EQ(p[0].GetTransparencyStop(1).nPosition, 4096);
    EXPECT_EQ(p[0].GetTransparencyStop(1).nOpacity, 100);
    // Preset 29: room for six colour stops, five given.
    EXPECT_EQ(p[29].GetColorStopCount(), 5);
    // Capacity and count are separate figures, so code walking the stops has to go by the count or
    // it would reach an unfilled sixth entry.
    EXPECT_EQ(p[29].GetColorStopCapacity(), 6);
    EXPECT_EQ(p[29].GetColorStop(3).nMidpoint, 20);
    // Preset 30 is the one with its own transparency stops.
    ASSERT_EQ(p[30].GetTransparencyStopCount(), 7);
    EXPECT_EQ(p[30].GetTransparencyStop(0).nOpacity, 0);
    EXPECT_EQ(p[30].GetTransparencyStop(3).nMidpoint, 70);
    EXPECT_EQ(p[27].GetColorStopCount(), 12);
    EXPECT_EQ(p[47].GetColorStop(6).crColor, 0xE02181u);
    // Starting at 1 compares each stop with the one before it. Equal positions are allowed, so two
    // stops may share a place, but none may step backwards.
    for (int i = 0; i < kGradientPresetCount; ++i)
        for (int s = 1; s < p[i].GetColorStopCount(); ++s)
            EXPECT_LE(p[i].GetColorStop(s - 1).nPosition, p[i].GetColorStop(s).nPosition) << i;
}

TEST(DefaultExportName, CutsAtTheLastDot) {
    // Only the part after the last dot goes, so "v2" survives; a name without a dot comes back
    // whole, and an empty one stays empty.
    EXPECT_EQ(GetDefaultExportName("banner.v2.vtb"), "banner.v2");
    EXPECT_EQ(GetDefaultExportName("Untitled"), "Untitled");
    EXPECT_EQ(GetDefaultExportName(""), "");
}
