/*
 * Turns picker codes into outlines and outlines into small pictures. RenderPickerItemImage styles
 * a temporary shape element for the kind, makes the outline for the code, attaches it and renders
 * over the background. Size enters differently by kind: shapes are built at it, symbols are scaled
 * to it afterwards, and curves ignore it.
 */
#include "model/gallery/PickerItems.h"

#include "model/element/ShapeElement.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/SymbolPathGear.h"

namespace {

// A COLORREF has red in its low byte: EF red, 8D green, 31 blue. The gradient stop below holds the
// same orange with red first, 0xEF8D31.
constexpr COLORREF kOrange = 0x318DEF;

CQelGradientColorsDefine PickerGradient() {
    CQelGradientColorsDefine gradient;
    gradient.SetSize(2, 2);
    gradient.AddColorStop({0, 50, 0xFFFFA0, 2});
    gradient.AddColorStop({kQelGradientLength, 50, 0xEF8D31, 2});
    gradient.AddTransparencyStop({0, 50, 100});
    gradient.AddTransparencyStop({kQelGradientLength, 50, 100});
    return gradient;
}

} // namespace

const char* PresetShapeName(int kind) {
    static const char* const kNames[kPresetShapeCount] = {
        "Rectangle",  "RoundRect", "Ellipse",  "ArrowUp", "ArrowDown", "ArrowLeft",
        "ArrowRight", "Diamond",   "Hexagon",  "Octagon", "Star",      "Pill",
        "Honeycomb",  "Heptagon",  "Pentagon", "Star",    "Burst",     "Gear"};
    return kind >= 0 && kind < kPresetShapeCount ? kNames[kind] : "";
}

// Index 0 of grid 1098 gives 1056 and index 222 gives 1278. The index is not range-checked, so
// callers must pass one that lies within the grid.
int CodeOfGridPick(int gridId, int index) {
    switch (gridId) {
    case 1097:
        return index;
    case 1098:
        return index + kSymbolPage1First;
    case 1099:
        return index + kSymbolPage2First;
    default:
        return -1;
    }
}

// Only the fields listed for the kind are written; the rest keep what the element already had, so
// pass a freshly made one.
void SetUpPickerElement(CShapeElement& element, EPickerKind kind) {
    switch (kind) {
    case EPickerKind::Shapes:
        element.m_FillPaint.m_nKind = RenderPaint::kGradient;
        element.m_FillPaint.m_Gradient = PickerGradient();
        element.m_FillPaint.m_nGradientMode = 0;
        element.m_FillPaint.m_nAngle = 270;
        element.m_FillPaint.m_nReverse = 0;
        element.m_nBevelOn = 1;
        element.m_nBevelWidth = 2;
        break;
    case EPickerKind::Symbols:
        element.m_FillPaint.m_nKind = RenderPaint::kSolid;
        element.m_FillPaint.m_crColor = kOrange;
        element.m_FillPaint.m_nAngle = 270;
        element.m_nBevelOn = 1;
        element.m_nBevelWidth = 2;
        break;
    case EPickerKind::Curves:
        element.m_dStrokeWidth = 2.0;
        element.m_StrokePaint.m_nKind = RenderPaint::kSolid;
        element.m_StrokePaint.m_crColor = 0xFF000000 | kOrange;
        element.m_bFilled = 0;
        element.m_nBevelOn = 0;
        break;
    }
}

CPathGear* CreatePickerCurve(int code) {
    switch (code) {
    case 900: {
        auto* line = new CLinePathGear;
        line->Start() = {2, 15};
        line->End() = {22, 4};
        return line;
    }
    case 901: {
        auto* curve = new CCurve3PathGear;
        curve->Start() = {3, 12};
        curve->End() = {23, 16};
        // The control point may lie outside the cell because the curve only bends towards it: at
        // its middle y is 12/4 - 7/2 + 16/4 = 3.5, inside the 18 rows.
        curve->Control() = {8, -7};
        return curve;
    }
    case 902: {
        auto* curve = new CCurve4PathGear;
        curve->Start() = {1, 15};
        curve->End() = {23, 3};
        curve->Control1() = {2, -12};
        curve->Control2() = {15, 29};
        return curve;
    }
    default:
        return nullptr;
    }
}

DibPtr RenderPickerItemImage(EPickerKind kind, int code, int width, int height,
                             COLORREF background) {
    CShapeElement element;
    SetUpPickerElement(element, kind);
    CPathGear* outline = nullptr;
    switch (kind) {
    case EPickerKind::Shapes:
        outline = CreateShapePathGear(code, width, height);
        break;
    case EPickerKind::Symbols:
        outline = new CSymbolPathGear(code);
        break;
    case EPickerKind::Curves:
        outline = CreatePickerCurve(code);
        break;
    }
    // An unknown curve code ends here, as the element would have no outline to draw.
    if (!outline)
        return nullptr;
    element.SetPathGear(outline);
    if (kind == EPickerKind::Symbols) {
        // SetDisplaySize takes pointers to double, so the int sizes are copied first.
        const double w = width, h = height;
        element.SetDisplaySize(&w, &h);
    }
    return DibPtr(element.RenderOnColor(background));
}
