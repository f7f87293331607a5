/*
 * Keeps the current application object reachable and carries its settings between members and the
 * profile. The constructor registers the object and the destructor withdraws it; AfxGetApp
 * supplies a default object when none is registered. LoadSettings replaces refused numbers with
 * defaults, while SaveSettings writes the members as they stand, so range checks happen on the way
 * in only. A profile has to be set before either has an effect.
 */
#include "model/app/VantoraApp.h"

#include "model/app/GradientPresets.h"
#include "platform/Cpu.h"

#include <memory>
#include <utility>

namespace {

// Not an owner: it points to the object constructed last, and is cleared when that object is
// destroyed.
CVantoraApp* g_pApp = nullptr;

const char kSection[] = "Default";
const char kFileDialogSection[] = "FileDialog";

// Range rules of the settings: signed ranges, and unsigned ones where negative values must fail.
bool InSigned(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}
bool InUnsigned(int v, unsigned lo, unsigned hi) {
    // A negative value turns into a huge unsigned one: -1 becomes 4294967295 and fails the upper
    // bound.
    return static_cast<unsigned>(v) >= lo && static_cast<unsigned>(v) <= hi;
}

} // namespace

CVantoraApp::CVantoraApp() {
    g_pApp = this;
}

CVantoraApp::~CVantoraApp() {
    // The window system goes first: its views still read the application while they close.
    m_pWindowSystem.reset();
    // An object that a later one has replaced must not withdraw its successor.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CVantoraApp* AfxGetApp() {
    if (!g_pApp) {
        // No program around the model (tools, tests): a default application serves.
        static std::unique_ptr<CVantoraApp> fallback;
        // The constructor sets g_pApp, so the result needs no assignment here. This can run again
        // after a registered application is destroyed; the new object registers before the
        // assignment deletes the old fallback, whose destructor then leaves g_pApp alone.
        fallback = std::make_unique<CVantoraApp>();
        fallback->BuildGradientPresets();
    }
    return g_pApp;
}

void CVantoraApp::LoadSettings() {
    if (!m_pProfile)
        return;
    IProfile& p = *m_pProfile;
    // A refused value gives the default and is not clamped: a stored banner width of 2001 loads as
    // 468, not 2000.
    auto read = [&](const char* key, int def, auto accept) {
        int v = p.GetProfileInt(kSection, key, def);
        return accept(v) ? v : def;
    };
    auto any = [](int) { return true; };
    m_bPreviewPicture = read("PreviewPic", 1, any);
    m_nUndoMaxTimes = read("UndoMaxTimes", 52, [](int v) { return v >= 1; });
    m_nNewBannerWidth = read("NewBannerWidth", 468, [](int v) { return InSigned(v, 1, 2000); });
    m_nNewBannerHeight = read("NewBannerHeight", 60, [](int v) { return InSigned(v, 1, 2000); });
    m_crNewBannerFill = static_cast<COLORREF>(read("NewBannerFilledSolidColor", 0xFFFFFF, any));
    m_nNewBannerShapeStyle =
        read("NewBannerShapeStyle", 0, [](int v) { return InSigned(v, 0, 14); });
    m_nRenderEffectIndex = read("RenderEffectIndex", 0, [](int v) { return InUnsigned(v, 0, 39); });
    m_nGeneratedFramesCount =
        read("GeneratedFramesCount", 10, [](int v) { return InUnsigned(v, 1, 300); });
    m_nGeneratedFramesDelay =
        read("GeneratedFramesDelay", 20, [](int v) { return InUnsigned(v, 0, 32767); });
    m_nGeneratedKeyFrameDelay =
        read("GeneratedKeyFrameDelay", 50, [](int v) { return InUnsigned(v, 0, 32767); });
    m_crFillColor = static_cast<COLORREF>(read("FilledColor", 0x318DEF, any));
    m_crStrokeColor = static_cast<COLORREF>(read("StrokenColor", 0x0000FF, any));
    // A size only as a pair, each side within what a screen may hold.
    const int width = p.GetProfileInt(kFileDialogSection, "Width", 0);
    const int height = p.GetProfileInt(kFileDialogSection, "Height", 0);
    const bool sized = InSigned(width, 1, 32767) && InSigned(height, 1, 32767);
    // One bad side discards both: 800 x 0 loads as 0 x 0, which means no size is known.
    m_nFileDialogWidth = sized ? width : 0;
    m_nFileDialogHeight = sized ? height : 0;
    m_strProjectFolder = p.GetProfileString(kFileDialogSection, "ProjectFolder", "");
    m_strPictureFolder = p.GetProfileString(kFileDialogSection, "PictureFolder", "");
    m_strExportFolder = p.GetProfileString(kFileDialogSection, "ExportFolder", "");
}

void CVantoraApp::SaveSettings() {
    if (!m_pProfile)
        return;
    IProfile& p = *m_pProfile;
    p.WriteProfileInt(kSection, "PreviewPic", m_bPreviewPicture);
    p.WriteProfileInt(kSection, "UndoMaxTimes", m_nUndoMaxTimes);
    p.WriteProfileInt(kSection, "NewBannerWidth", m_nNewBannerWidth);
    p.WriteProfileInt(kSection, "NewBannerHeight", m_nNewBannerHeight);
    p.WriteProfileInt(kSection, "NewBannerFilledSolidColor", static_cast<int>(m_crNewBannerFill));
    p.WriteProfileInt(kSection, "NewBannerShapeStyle", m_nNewBannerShapeStyle);
    p.WriteProfileInt(kSection, "RenderEffectIndex", m_nRenderEffectIndex);
    p.WriteProfileInt(kSection, "GeneratedFramesCount", m_nGeneratedFramesCount);
    p.WriteProfileInt(kSection, "GeneratedFramesDelay", m_nGeneratedFramesDelay);
    p.WriteProfileInt(kSection, "GeneratedKeyFrameDelay", m_nGeneratedKeyFrameDelay);
    p.WriteProfileInt(kSection, "FilledColor", static_cast<int>(m_crFillColor));
    p.WriteProfileInt(kSection, "StrokenColor", static_cast<int>(m_crStrokeColor));
    // An unknown size is not written, so 0 x 0 never replaces a size already in the profile.
    if (m_nFileDialogWidth > 0 && m_nFileDialogHeight > 0) {
        p.WriteProfileInt(kFileDialogSection, "Width", m_nFileDialogWidth);
        p.WriteProfileInt(kFileDialogSection, "Height", m_nFileDialogHeight);
    }
    const std::pair<const char*, const std::string*> folders[] = {
        {"ProjectFolder", &m_strProjectFolder},
        {"PictureFolder", &m_strPictureFolder},
        {"ExportFolder", &m_strExportFolder}};
    // An empty folder is skipped for the same reason: the stored one stays.
    for (const auto& [key, folder] : folders)
        if (!folder->empty())
            p.WriteProfileString(kFileDialogSection, key, *folder);
}

void CVantoraApp::BuildGradientPresets() {
    for (int i = 0; i < kGradientPresetCount; ++i)
        m_GradientPresets[i] = MakeGradientPreset(i);
}

void CVantoraApp::CreateSymbolFonts() {
    // The leading :: is needed, because the plain name would find this member instead of the free
    // function.
    m_hSymbolFonts = ::CreateSymbolFonts();
}

BOOL CVantoraApp::IsMmxAvailable() {
    return CpuHasMmx() ? TRUE : FALSE;
}

std::string GetDefaultExportName(const std::string& title) {
    size_t dot = title.rfind('.');
    // Only the last dot counts: "a.b.gif" gives "a.b", and ".gif" gives an empty name.
    return dot == std::string::npos ? title : title.substr(0, dot);
}
