// What an outline hands to the undo framework and to the properties bar: the geometry command
// variant that saves its coordinates, and the page class that edits it. The outlines choose the
// variant and the page; the functions below build them. The pages are widgets: the properties
// bar registers the factory that makes them, so the model never sees a window.
#pragma once

#include <span>

class CObjItem;
class CUndoCmd;
class CDibObject;
class COutlinePage;
class CGeneralObjPropertiesBar;
class CPathGear;

// Geometry command variants, by the values they save (in this order).
enum class EGeometryCmd {
    Transform4,    // line: start x, start y, end x, end y
    Transform6,    // quadratic curve: its six coordinates in record order
    Transform8,    // cubic curve: its eight coordinates in record order
    ResizeObj,     // CResizeObjCmd, preset shapes: left, top, width, height
    PolygonResize, // polygon: element scale x, scale y, bounding-box left, top
    ScaleOrigin,   // image frame, symbol: element scale x, scale y, origin x, origin y
    TextResize,    // text: element scale x, scale y, origin x, origin y
};

// Number of values each variant saves.
constexpr int GeometryCmdValueCount(EGeometryCmd kind) {
    switch (kind) {
    case EGeometryCmd::Transform6:
        return 6;
    case EGeometryCmd::Transform8:
        return 8;
    default:
        return 4;
    }
}

// A new command of the variant that holds a counted reference to the item and the values; null
// when fewer values are given than the variant saves.
CUndoCmd* CreateGeometryCmd(EGeometryCmd kind, CObjItem* item, std::span<const double> values);

// The page classes of the General bars with their dialog templates.
enum class EDimensionPage {
    Dimension,          // CDimensionPage, 193
    ImageDimension,     // CImageDimensionPage, 193
    RoundRectDimension, // CRoundRectDimensionPage, 194
    SymbolDimension,    // CSymbolDimensionPage, 195
    StarsDimension,     // CStarsDimensionPage, 196
    GearDimension,      // CGearDimensionPage, 197
    LineProp,           // CLinePropPage, 277
    Curve3Prop,         // CCurve3PropPage, 278
    Curve4Prop,         // CCurve4PropPage, 279
};

// The page switch every outline kind shares: keeps `current` when it is exactly of class
// `page` and reloads it; otherwise destroys and deletes it and creates, ranges and loads a new
// page of that class under `parent`. Returns the page to show, owned by the caller.
// Without a registered factory it returns `current` unchanged.
COutlinePage* SwitchOutlinePage(EDimensionPage page, CGeneralObjPropertiesBar* parent,
                                CDibObject* drawable, CPathGear* outline, COutlinePage* current);

// What carries the page switch out; the properties bar registers it (null removes it).
using OutlinePageFactory = COutlinePage* (*)(EDimensionPage page, CGeneralObjPropertiesBar* parent,
                                             CDibObject* drawable, CPathGear* outline,
                                             COutlinePage* current);
void SetOutlinePageFactory(OutlinePageFactory factory);
