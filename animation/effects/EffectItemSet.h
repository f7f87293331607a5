// The 40 transition-effect items in list order, as the effects bar owns them, and the global
// table that names them by index (the index the setting RenderEffectIndex stores). Also what the
// bar and the preview ask of the items for a frame: which items are listed, and the item of a
// step of the transition.
#pragma once

#include "animation/effects/AlignedLibraryItems.h"
#include "animation/effects/GridWipeItems.h"
#include "animation/effects/LibraryWipeItems.h"
#include "animation/effects/MoveSliderTransition.h"
#include "animation/effects/PixelItems.h"
#include "animation/effects/RevealItems.h"
#include "animation/effects/ScaledItems.h"
#include "animation/effects/ShapeWipeItems.h"
#include "animation/effects/StaticTransition.h"
#include "animation/effects/StretchItems.h"
#include "animation/effects/StripeItems.h"
#include "animation/effects/TransformItems.h"
#include "animation/effects/ZoomTransition.h"

class CAnimFrame;

constexpr int kEffectItemCount = 40;

// The items of the effects bar in list order; null entries while no bar exists.
extern CTransitionEffect* EffectItemTable[kEffectItemCount];

class CEffectItemSet {
public:
    // Every item with its default flags and parameters; fills EffectItemTable.
    CEffectItemSet();
    CEffectItemSet(const CEffectItemSet&) = delete;
    CEffectItemSet& operator=(const CEffectItemSet&) = delete;
    // Clears the table entries that name these items.
    ~CEffectItemSet();

    // The item at that list index; null outside 0 .. 39.
    CTransitionEffect* GetItem(int index);
    // The list index of the item; -1 when it is not one of these.
    int IndexOf(const CTransitionEffect* item) const;

    CStaticTransition m_Static;
    CTurnPageTransition m_TurnPage;
    CWaveTransition m_Wave;
    CSlideRollTransition m_SlideRoll;
    CGate3DTransition m_Gate3D;
    CFlip3DTransition m_Flip3D;
    CRotate3DTransition m_Rotate3D;
    CMoveSliderTransition m_MoveSlider;
    CExpandTransition m_Expand;
    CRotateTransition m_Rotate;
    CRotateRectangleTransition m_RotateRectangle;
    CCrushTransition m_Crush;
    CCrushRevealTransition m_CrushReveal;
    CQuartersSliderTransition m_QuartersSlider;
    CZoomTransition m_Zoom;
    CPullTransition m_Pull;
    CStretchSliderTransition m_StretchSlider;
    CStretchTransition m_Stretch;
    CLightTransition m_Light;
    CBlindsTransition m_Blinds;
    CEllipseTransition m_Ellipse;
    CDiamondTransition m_Diamond;
    CSquaresTransition m_Squares;
    CCirclesTransition m_Circles;
    CDiamondsTransition m_Diamonds;
    CDissolveTransition m_Dissolve;
    CMosaicTransition m_Mosaic;
    CClocksTransition m_Clocks;
    CSweepTransition m_Sweep;
    CEyeOpenTransition m_EyeOpen;
    CRandomSquaresTransition m_RandomSquares;
    CRandomBarsTransition m_RandomBars;
    CRevealVTransition m_RevealV;
    CTrianglesTransition m_Triangles;
    CStripeTransition m_Stripe;
    CTieTransition m_Tie;
    CGrayTransition m_Gray;
    CEmbossTransition m_Emboss;
    CBrightnessContrastTransition m_BrightnessContrast;
    CNoiseTransition m_Noise;

private:
    CTransitionEffect* m_Items[kEffectItemCount];
};

// Whether the effect list offers the item for the frame: a text-only item only when the frame's
// selected object (the last of its selection) is a vector shape with a text outline; any other
// item when it may take the whole frame, or when it is set to take an object and the frame has
// a selected object.
bool IsEffectItemListed(const CTransitionEffect& item, const CAnimFrame& frame);

// The item the bar and the preview show at step 0 .. n of the item's transition of the source:
// the source itself at the key end (step n entering, step 0 leaving), else RenderStep of the
// step (of step - 1 leaving). A new item has reference count 0; the source is returned as it is.
// Null for a null item or source.
CObjItem* GetEffectStepItem(CTransitionEffect* item, CObjItem* source, int step, int n);
