// The items of the paint toolbar's pickers and of the shape lists: their codes (the outline type
// each creates), the commands that create them, and their pictures rendered by a shape element.
//
// Codes: 0..17 the preset shape kinds; 900, 901, 902 the line, quadratic and cubic Bezier;
// 1056..1278 the characters 33..255 of symbol font 1, 2080..2302 those of symbol font 2.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

class CShapeElement;

enum class EPickerKind { Shapes, Symbols, Curves };

constexpr int kPresetShapeCount = 18;
constexpr int kSymbolPageCount = 223;
constexpr int kSymbolPage1First = 1056;
constexpr int kSymbolPage2First = 2080;
constexpr int kCurveLine = 900;
constexpr int kCurveCubic = 902;

constexpr UINT kShapeCommandFirst = 32852;       // + kind
constexpr UINT kCurveCommandFirst = 32848;       // + code - 900
constexpr UINT kSymbolPage1CommandFirst = 46327; // + index on page 1
constexpr UINT kSymbolPage2CommandFirst = 47327; // + index on page 2

// The command creating a picker item: the shape kind's, the symbol code's (page 1 below 2047,
// else page 2) or the curve code's.
constexpr UINT ShapeCommand(int kind) {
    return kShapeCommandFirst + UINT(kind);
}
constexpr UINT SymbolCommand(int code) {
    return code < 2047 ? UINT(code + 45271) : UINT(code + 45247);
}
constexpr UINT CurveCommand(int code) {
    return UINT(code + 31948);
}

// The name of preset shape kind 0..17 as lists show it ("Rectangle" ... "Gear"; 15 reads
// "Star" like 10); empty for any other kind.
const char* PresetShapeName(int kind);

// The code of a pick in the shape lists: the shape grid (1097) gives the index, the grid of
// symbol font 1 (1098) index + 1056, that of font 2 (1099) index + 2080; -1 for another grid.
int CodeOfGridPick(int gridId, int index);

// Sets up an element to picture picker items of the kind: shapes a light-yellow to orange
// gradient from top to bottom with a 2-pixel bevel, symbols solid orange with a 2-pixel bevel,
// curves a 2-pixel orange stroke without fill or bevel. The outline is left to the caller.
void SetUpPickerElement(CShapeElement& element, EPickerKind kind);

// The outline of a line or curve code as the pickers draw it in a 24 x 18 cell; null for
// another code. Reference count 0.
class CPathGear;
CPathGear* CreatePickerCurve(int code);

// A new 32-bit picture of the item on the background colour: the preset shape of kind `code`
// sized width x height, the symbol of `code` scaled to width x height, or the curve of `code`
// (its size fixed). Null when the code gives no outline or nothing renders.
DibPtr RenderPickerItemImage(EPickerKind kind, int code, int width, int height,
                             COLORREF background);
