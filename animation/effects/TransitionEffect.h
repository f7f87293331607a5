// CTransitionEffect: one of the 40 transition-effect items of the Effects tab. An item knows its
// display name, its flags word and parameters, the option page it shows while it is the
// selected item, and renders step i of n of the transition of one source object item into a new
// object item. The effects bar owns the items (CEffectItemSet).
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <string>

class CObjItem;
class CEffectOptionsPage;
class CEffectOptionsHost;

// Bits of an item's flags word.
namespace EffectFlags {
constexpr DWORD kFrameAllowed = 0x0001;  // may be applied to the whole frame
constexpr DWORD kObjectAllowed = 0x0002; // may be applied to one object
constexpr DWORD kFadeAllowed = 0x0004;
constexpr DWORD kFadeOn = 0x0008;
constexpr DWORD kObjectChosen = 0x0010; // applied to the frame's selected object
constexpr DWORD kTextOnly = 0x0020;     // listed only for a selected text object
constexpr DWORD kEnterScene = 0x0040;   // clear: the object exits
constexpr DWORD kOption1 = 0x0080;      // direction or variant, per item
constexpr DWORD kOption2 = 0x0100;      // second option, per item
constexpr DWORD kWithinFrame = 0x8000;  // clear: between other frames
constexpr DWORD kDefault = 0x8057;
} // namespace EffectFlags

class CTransitionEffect {
public:
    // A nameless item without page: what an item of the effects bar is reset to.
    CTransitionEffect() = default;
    CTransitionEffect(const char* name, DWORD flags, int dialogId)
        : m_dwFlags(flags), m_pszName(name), m_nDialogId(dialogId) {}
    CTransitionEffect& operator=(const CTransitionEffect&) = delete;
    // The option page belongs to the bar's window: Deactivate must have destroyed it.
    virtual ~CTransitionEffect() = default;

    // A new item of the same class with the same flags and parameters and no option page: a
    // private copy that renders the same steps on another thread while this one is edited.
    virtual std::unique_ptr<CTransitionEffect> Clone() const {
        return std::unique_ptr<CTransitionEffect>(new CTransitionEffect(*this));
    }

    // The display name; empty for the base.
    virtual std::string GetName() const;
    // The item became the selected one: the bar's style controls follow its flags, and an item
    // with an option page gets a new page placed in the bar. Always TRUE, also when the page
    // cannot be made.
    virtual BOOL Activate(CEffectOptionsHost* bar);
    // Another item is selected or the tab is left: the page, if any, is destroyed. Always TRUE.
    virtual BOOL Deactivate(CEffectOptionsHost* bar);
    // Step i of n (i from 0 to n - 1) of the source item: a new item with reference count 0, the
    // caller's, or null when the step shows nothing or memory runs out. Null for the base.
    virtual CObjItem* RenderStep(const CObjItem* source, int i, int n);
    // The step image at progress t of the generic steps: a new 32-bit DIB or null. Null for the
    // base and for the items with a step of their own.
    virtual BITMAPINFOHEADER* RenderImage(BITMAPINFOHEADER* source, const double& t);

    // The transparency the item of step i of n gets (0 opaque .. 255 invisible): the source's
    // own unless fading is allowed and on; then entering runs from nearly invisible towards the
    // source's, leaving from the source's to invisible at the last step.
    BYTE FadeTransparency(const CObjItem* source, int i, int n) const;
    // The progress of step i of n: (i + 1) / (n + 1) entering, 1 - (i + 1) / n leaving, so an
    // entering object grows towards 1 (the source follows as the key frame) and a leaving one
    // reaches 0 at its last step. Counts below 1 count as 1; steps outside 0 .. n - 1 are held
    // to 0 .. 1.
    double StepProgress(int i, int n) const;
    // A new item (count 0) of the part of the item's image that lies in rect, placed there, with
    // the item's transparency and its drawable's shadow settings; null when nothing is left or
    // memory runs out.
    static CObjItem* ClipItemToRect(const CObjItem* item, const RECT& rect);

    bool HasFlags(DWORD bits) const { return (m_dwFlags & bits) == bits; }
    bool IsEntering() const { return (m_dwFlags & EffectFlags::kEnterScene) != 0; }
    // The dialog of the item's option page; 0 for items without one.
    int GetOptionsDialogId() const { return m_nDialogId; }
    CEffectOptionsPage* GetOptionPage() const { return m_pOptionPage; }

    DWORD m_dwFlags = 0;

protected:
    // Flags, name and dialog; never the page, which belongs to the original while it is selected.
    CTransitionEffect(const CTransitionEffect& other)
        : m_dwFlags(other.m_dwFlags), m_pszName(other.m_pszName), m_nDialogId(other.m_nDialogId) {}

    // Steps 4 to 8 of the image step: a copy of the source moved by offset showing the image
    // (taken over, also on failure) through a new image drawable with an image element at the
    // item's place; faded with the fade bit, with the source's shadow in object mode. Null when
    // memory runs out.
    CObjItem* NewStepItem(const CObjItem* source, BITMAPINFOHEADER* image, POINT offset, int i,
                          int n) const;

private:
    const char* m_pszName = "";
    int m_nDialogId = 0;
    CEffectOptionsPage* m_pOptionPage = nullptr; // while selected; the bar's window holds it
};
