// The application object's window-free core: the settings and program-wide values that the
// model and the views read directly, the 48 built-in gradient presets and the default-name
// counters. The window-system start-up and shut-down live with the GUI.
#pragma once

#include "model/text/SymbolFonts.h"
#include "platform/Profile.h"
#include "platform/WinTypes.h"
#include "qel/transform/QelGradientColorsDefine.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

constexpr int kGradientPresetCount = 48;

// What the window-system start-up leaves running (settings store, hooks, document, main
// window). The GUI defines it; the application only keeps it until the shut-down ends it.
class IAppWindowSystem {
public:
    virtual ~IAppWindowSystem() = default;
};

class CVantoraApp {
public:
    // Registers itself as the application object returned by AfxGetApp until destroyed.
    CVantoraApp();
    virtual ~CVantoraApp();
    CVantoraApp(const CVantoraApp&) = delete;
    CVantoraApp& operator=(const CVantoraApp&) = delete;

    // The window-system start-up and shut-down, defined by the GUI. InitInstance takes the
    // command-line arguments after the program name; FALSE aborts the start. ExitInstance saves
    // the settings, takes the window system down and returns the exit code; it may run once
    // after a failed start too.
    BOOL InitInstance(const std::vector<std::string>& args);
    int ExitInstance();
    IAppWindowSystem* GetWindowSystem() const { return m_pWindowSystem.get(); }

    // Reads and writes section "Default" of the profile, and the file dialogs' size and last
    // folders in section "FileDialog" once the user has given them; out-of-range values fall
    // back to their defaults. Without a profile both do nothing.
    void LoadSettings();
    void SaveSettings();
    void SetProfile(IProfile* profile) { m_pProfile = profile; }
    IProfile* GetProfile() const { return m_pProfile; }

    // Fills m_GradientPresets with the built-in gradients.
    void BuildGradientPresets();
    // Fills the two symbol-font slots (CreateSymbolFonts).
    void CreateSymbolFonts();
    // True when the processor runs the MMX instructions.
    static BOOL IsMmxAvailable();

    int m_nMainTabMode = 0; // 0 Compose, 1 Effects, 2 Preview
    COLORREF m_crJpegBackground = 0xFFFFFF;
    COLORREF m_crStrokeColor = 0x0000FF;
    COLORREF m_crFillColor = 0x318DEF;
    int m_nNewBannerWidth = 468;
    int m_nNewBannerHeight = 60;
    COLORREF m_crNewBannerFill = 0xFFFFFF;
    int m_nNewBannerShapeStyle = 0;
    BOOL m_bPreviewPicture = TRUE;
    int m_nGifExportChoice = 1; // 1 the whole animation, 0 the active frame
    int m_nArrowStepY = 1;
    int m_nArrowStepX = 1;
    int m_nRenderEffectIndex = 0;
    int m_nGeneratedFramesCount = 10;
    int m_nGeneratedFramesDelay = 20;
    int m_nGeneratedKeyFrameDelay = 50;
    std::array<CQelGradientColorsDefine, kGradientPresetCount> m_GradientPresets;
    int m_nUndoMaxTimes = 52;
    // The size the user last gave a file dialog; 0 x 0 until then.
    int m_nFileDialogWidth = 0;
    int m_nFileDialogHeight = 0;
    // The folder a file dialog of each kind was last accepted in; empty until then.
    std::string m_strProjectFolder;
    std::string m_strPictureFolder;
    std::string m_strExportFolder;
    SymbolFontSlots m_hSymbolFonts;
    // Default-name counters ("Image - %d", ...): start at 1, never saved.
    int m_nImageNameCounter = 1;
    int m_nShapeNameCounter = 1;
    int m_nTextNameCounter = 1;
    int m_nPolygonNameCounter = 1;
    int m_nSymbolNameCounter = 1;
    int m_nLineNameCounter = 1;
    int m_nCurveNameCounter = 1;

private:
    IProfile* m_pProfile = nullptr;
    std::unique_ptr<IAppWindowSystem> m_pWindowSystem;
};

// The application object: the one registered last, or a default one made on first use so the
// model also runs without a program around it.
CVantoraApp* AfxGetApp();

// The document title up to its last "."; the whole title when it has none.
std::string GetDefaultExportName(const std::string& title);
