// What an effect item needs of the effects bar when it is selected and deselected. The bar (GUI)
// implements it; the items stay free of the window system. The option page is the GUI's own
// class and only passes through the item here.
#pragma once

#include "platform/WinTypes.h"

class CTransitionEffect;
class CEffectOptionsPage;

class CEffectOptionsHost {
public:
    // Makes the item current and sets the style, scene and fade controls from its flags.
    virtual void EnableStyleControls(CTransitionEffect* item) = 0;
    // A new page of the dialog, owned by the item, its window created as a child of the bar;
    // null when it cannot be made.
    virtual CEffectOptionsPage* CreateOptionsPage(CTransitionEffect* owner, int dialogId) = 0;
    // Centres the page in the bar's "Options" group and shows it.
    virtual void PlaceOptionsPage(CEffectOptionsPage* page) = 0;
    // Destroys the page's window, when it has one, and deletes the page.
    virtual void DestroyOptionsPage(CEffectOptionsPage* page) = 0;
    // Enables or disables the "Fade in Fade out" check.
    virtual void EnableFadeCheck(BOOL enable) = 0;

protected:
    ~CEffectOptionsHost() = default;
};
