/*
 * Maps stored type ids, drawing tool ids and preset kinds to new outline objects. The three routes
 * meet in NewShape, the single list of preset classes, so a new preset added there becomes
 * reachable by id, by tool and by kind. Unknown numbers give null, which callers have to check.
 */
#include "model/outline/PathGearFactory.h"

#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PlainShapes.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"
#include "model/outline/SymbolPathGear.h"
#include "model/text/TextContent.h"

namespace {

// Tool ids from here on are preset kinds shifted by 11: tool 11 gives kind 0 (rectangle), tool 28
// gives kind 17 (gear).
constexpr int kFirstShapeTool = 11;

// Returns the preset base type rather than CPathGear so that CreateShapePathGear can set the size
// fields without a cast.
CShapePathGear* NewShape(int kind) {
    switch (kind) {
    case PathGearType::Rectangle:
        return new CRectanglePathGear;
    case PathGearType::RoundRect:
        return new CRoundRectPathGear;
    case PathGearType::Ellipse:
        return new CEllipsePathGear;
    case PathGearType::ArrowUp:
        return new CArrowUpPathGear;
    case PathGearType::ArrowDown:
        return new CArrowDownPathGear;
    case PathGearType::ArrowLeft:
        return new CArrowLeftPathGear;
    case PathGearType::ArrowRight:
        return new CArrowRightPathGear;
    case PathGearType::Diamond:
        return new CDiamondPathGear;
    case PathGearType::Hexagon:
        return new CHexagonPathGear;
    case PathGearType::Octagon:
        return new COctagonPathGear;
    case PathGearType::Star:
        return new CStarPathGear;
    case PathGearType::Pill:
        return new CPillPathGear;
    case PathGearType::Honeycomb:
        return new CHoneycombPathGear;
    case PathGearType::Heptagon:
        return new CHeptagonPathGear;
    case PathGearType::Pentagon:
        return new CPentagonPathGear;
    case PathGearType::Stars:
        return new CStarsPathGear;
    case PathGearType::Brust:
        return new CBrustPathGear;
    case PathGearType::Gear:
        return new CGearPathGear;
    default:
        return nullptr;
    }
}

} // namespace

CPathGear* CreatePathGearByType(int type) {
    switch (type) {
    case PathGearType::Line:
        return new CLinePathGear;
    case PathGearType::Curve3:
        return new CCurve3PathGear;
    case PathGearType::Curve4:
        return new CCurve4PathGear;
    case PathGearType::Polygon:
        return new CPolygonPathGear;
    case PathGearType::Text:
        return new CTextContent;
    default:
        // One class serves the whole range 1023 to 3046, so the id is passed on to tell the
        // symbols apart. Other ids fall through to NewShape, which returns null for anything
        // outside 0 to 17.
        if (type >= PathGearType::FirstSymbol && type < PathGearType::SymbolEnd)
            return new CSymbolPathGear(type);
        return NewShape(type);
    }
}

CPathGear* CreatePathGearToLoad(int type) {
    // Only text has a separate construction for loading; the other types are the same as in
    // CreatePathGearByType.
    if (type == PathGearType::Text)
        return CTextContent::NewToLoad();
    return CreatePathGearByType(type);
}

CPathGear* CreatePathGearForTool(int toolId) {
    switch (toolId) {
    case 8:
        return new CLinePathGear;
    case 9:
        return new CCurve3PathGear;
    case 10:
        return new CCurve4PathGear;
    default:
        // Ids below 8 stop at this test, while ids above 28 pass it and get null from NewShape's
        // default case.
        return toolId >= kFirstShapeTool ? NewShape(toolId - kFirstShapeTool) : nullptr;
    }
}

CShapePathGear* CreateShapePathGear(int kind, double width, double height) {
    // The constructor has already set the kind's own defaults; only width and height are
    // overwritten, and an unknown kind skips this and returns null.
    CShapePathGear* shape = NewShape(kind);
    if (shape) {
        shape->m_dWidth = width;
        shape->m_dHeight = height;
    }
    return shape;
}
