// The commands of the fill and stroke bars: the filled flag, the paint of the fill (selector 0)
// or stroke (selector 1) with its kind, and the border width. Each is a TPropertyCmd:
// constructed with (item, value before the edit[, which paint]); its Undo renders the object
// again.
//
// A paint edit writes the value and the kind together: TPaintValue{kind, value}. It counts as
// unchanged only when the paint already has both, so picking on the gradient page the preset a
// solid paint still stores makes the paint a gradient.
#pragma once

#include "model/commands/PropertyCmd.h"
#include "model/element/ShapeElement.h"

// The shape element's filled flag (0 or 1).
struct SFillShapeField : TMemberAccess<CShapeElement, BYTE, &CShapeElement::m_bFilled> {
    static constexpr const char* kAction = "Fill/Unfill Shape";
    static constexpr unsigned kFlags = kEditRender;
};
class CFillShapeCmd : public TPropertyCmd<SFillShapeField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// A field of the paint chosen by the selector, with the paint's kind.
template <class V, V RenderPaint::*Member, const char* Action> struct TPaintField {
    using Value = TPaintValue<V>;
    static constexpr const char* kAction = Action;
    static constexpr unsigned kFlags = kEditRender;
    static bool Applies(const CObjItem& item, int which) { return PaintOf(item, which) != nullptr; }
    static Value Read(const CObjItem& item, int which) {
        const RenderPaint* paint = PaintOf(item, which);
        return {paint->m_nKind, paint->*Member};
    }
    static void Write(CObjItem& item, const Value& value, int which) {
        RenderPaint* paint = PaintOf(item, which);
        paint->*Member = value.value;
        paint->m_nKind = value.kind;
    }
};

namespace PaintAction {
inline constexpr char kRenderColor[] = "Modify Render Color";
inline constexpr char kFilledImage[] = "Modify Fill Image";
inline constexpr char kFilledPattern[] = "Modify Fill Pattern";
inline constexpr char kGradientStyle[] = "Modify Gradient Style";
inline constexpr char kGradientMode[] = "Modify Gradient Mode";
inline constexpr char kGradientAngle[] = "Modify Gradient Angle";
inline constexpr char kReverseGradient[] = "Reverse Gradient";
} // namespace PaintAction

// The solid colour; the solid page edits {RenderPaint::kSolid, colour}.
class CModifyRenderColorCmd
    : public TPropertyCmd<
          TPaintField<COLORREF, &RenderPaint::m_crColor, PaintAction::kRenderColor>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
// The whole gradient definition (a copy); {RenderPaint::kGradient, definition}.
class CModifyGradientStyleCmd
    : public TPropertyCmd<TPaintField<CQelGradientColorsDefine, &RenderPaint::m_Gradient,
                                      PaintAction::kGradientStyle>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
// The gradient type 0..4; {RenderPaint::kGradient, type}.
class CModifyGradientModeCmd
    : public TPropertyCmd<
          TPaintField<int32_t, &RenderPaint::m_nGradientMode, PaintAction::kGradientMode>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
// The gradient angle 0..359; {RenderPaint::kGradient, angle}.
class CModifyGradientAngleCmd
    : public TPropertyCmd<
          TPaintField<int32_t, &RenderPaint::m_nAngle, PaintAction::kGradientAngle>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
// The reverse flag 0 or 1; {RenderPaint::kGradient, flag}.
class CReverseGradientCmd
    : public TPropertyCmd<
          TPaintField<int32_t, &RenderPaint::m_nReverse, PaintAction::kReverseGradient>> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The paint's image or pattern source, held by counted reference; swapping exchanges the
// references, never the pixels.
template <bool Pattern, const char* Action> struct TPaintSourceField {
    using Value = TPaintValue<TRefPtr<CImageSource>>;
    static constexpr const char* kAction = Action;
    static constexpr unsigned kFlags = kEditRender;
    static bool Applies(const CObjItem& item, int which) { return PaintOf(item, which) != nullptr; }
    static Value Read(const CObjItem& item, int which) {
        const RenderPaint* paint = PaintOf(item, which);
        return {paint->m_nKind, Pattern ? paint->GetPattern() : paint->GetImage()};
    }
    static void Write(CObjItem& item, const Value& value, int which) {
        RenderPaint* paint = PaintOf(item, which);
        if constexpr (Pattern)
            paint->SetPattern(value.value.get());
        else
            paint->SetImage(value.value.get());
        paint->m_nKind = value.kind;
    }
};
// {RenderPaint::kImage, source}.
class CModifyFilledImageCmd
    : public TPropertyCmd<TPaintSourceField<false, PaintAction::kFilledImage>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
// {RenderPaint::kPattern, source}.
class CModifyFilledPatternCmd
    : public TPropertyCmd<TPaintSourceField<true, PaintAction::kFilledPattern>> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// An object's stroke width; the item follows the render origin.
struct SBorderWidthField : TMemberAccess<CShapeElement, double, &CShapeElement::m_dStrokeWidth> {
    static constexpr const char* kAction = "Modify Border Width";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
};
class CModifyBorderWidthCmd : public TPropertyCmd<SBorderWidthField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The banner background's stroke width with its outline box (the background item is the
// target).
struct SBannerBorderField {
    using Value = SBannerBorder;
    static constexpr const char* kAction = "Modify Border Width";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    // A shape element whose outline is a preset shape.
    static bool Applies(const CObjItem& item, int);
    static Value Read(const CObjItem& item, int);
    static void Write(CObjItem& item, const Value& border, int);
};
class CModifyBannerBorderWidthCmd : public TPropertyCmd<SBannerBorderField> {
public:
    using TPropertyCmd::TPropertyCmd;

    // The border of width w on a canvas of that size: the outline inset by w / 2 on every side,
    // each side at least 1, so that the stroke stays inside the canvas.
    static SBannerBorder Fit(double width, int canvasWidth, int canvasHeight);
};
