/*
 * Makes each step a copy of the source that differs only in its transparency, and keeps the bar's
 * fade check disabled from Activate until Deactivate; both accept a null bar.
 */
#include "animation/effects/StaticTransition.h"

#include "animation/effects/EffectOptionsHost.h"
#include "model/object/ObjItem.h"

#include <new>

CStaticTransition::CStaticTransition() : CTransitionEffect("Static", 0x805F, 0) {}

BOOL CStaticTransition::Activate(CEffectOptionsHost* bar) {
    CTransitionEffect::Activate(bar);
    if (bar)
        bar->EnableFadeCheck(FALSE);
    return TRUE;
}

BOOL CStaticTransition::Deactivate(CEffectOptionsHost* bar) {
    if (bar)
        bar->EnableFadeCheck(TRUE);
    return TRUE;
}

CObjItem* CStaticTransition::RenderStep(const CObjItem* source, int i, int n) {
    if (!source)
        return nullptr;
    // A failed allocation gives null, just as a missing source does.
    CObjItem* step = new (std::nothrow) CObjItem(*source);
    if (step)
        step->m_nTransparency = FadeTransparency(source, i, n);
    return step;
}
