// CPathGear: the vector outline of an object, the geometry a content element scales, rotates,
// fills and strokes. One interface of fifteen virtual operations covers every outline kind;
// the stored type id tells the project file which class to recreate.
#pragma once

#include "model/base/RefObject.h"
#include "platform/File.h"
#include "platform/WinTypes.h"
#include "qel/vector/QelVectorRender.h"

class CObjItem;
class CUndoCmd;
class CDibObject;
class COutlinePage;
class CGeneralObjPropertiesBar;

// Two doubles of the geometry count as equal when they differ by less than this.
constexpr double kGeomEpsilon = 5e-8;

// Stored type ids of the outline classes.
namespace PathGearType {
// Preset shapes: the type id is the kind.
constexpr int Rectangle = 0;
constexpr int RoundRect = 1;
constexpr int Ellipse = 2;
constexpr int ArrowUp = 3;
constexpr int ArrowDown = 4;
constexpr int ArrowLeft = 5;
constexpr int ArrowRight = 6;
constexpr int Diamond = 7;
constexpr int Hexagon = 8;
constexpr int Octagon = 9;
constexpr int Star = 10;
constexpr int Pill = 11;
constexpr int Honeycomb = 12;
constexpr int Heptagon = 13;
constexpr int Pentagon = 14;
constexpr int Stars = 15;
constexpr int Brust = 16;
constexpr int Gear = 17;
constexpr int ShapeKindCount = 18;

constexpr int Line = 900;
constexpr int Curve3 = 901;
constexpr int Curve4 = 902;
constexpr int Polygon = 1000;
constexpr int Text = 1001;
constexpr int ImageFrame = 1002;
// Symbols: the type id is the symbol id; ids from SecondSymbolFont use the second symbol font.
constexpr int FirstSymbol = 1023;
constexpr int SecondSymbolFont = 2047;
constexpr int SymbolEnd = 3047; // exclusive
} // namespace PathGearType

class CPathGear : public CRefObject {
public:
    int GetType() const { return m_nType; }

    // Appends the outline's vertices (move-to, line-to, flattened curves, close) in outline
    // coordinates; nothing else in the path changes.
    virtual void AddToPath(QelVecLib::CQelPathStorage& path) const = 0;
    // A new outline of the same class and type id with equal fields and reference count 0.
    virtual CPathGear* Clone() const = 0;
    // Reads the record that follows the type id; FALSE on a short read or a malformed field.
    virtual BOOL Load(CFile& file) = 0;
    // Writes the type id as int32, then the record.
    virtual BOOL Save(CFile& file) const = 0;
    // The outline is degenerate: the object that holds it is dropped.
    virtual BOOL IsEmpty() const = 0;
    // 0, 2, 3, 4 or 8.
    virtual int GetHandleCount() const = 0;
    // Banner positions of the handles under the element's scale and angle (radians) into xs/ys,
    // arrays of at least 8; only the first GetHandleCount entries are written.
    virtual void GetHandlePoints(const double* scaleX, const double* scaleY, const double* angle,
                                 double* xs, double* ys) const = 0;
    // Adds (dx, dy) to every coordinate.
    virtual void MoveBy(const POINT* delta) = 0;
    // Moves handle `index` to the banner point (x, y); box outlines may rewrite the element's
    // scale through the two pointers. An index outside the handles changes nothing.
    virtual void SetHandle(int index, double* scaleX, double* scaleY, const double* angle,
                           const double* x, const double* y) = 0;
    // Copies the geometric fields of another outline of the same class; other classes are
    // ignored.
    virtual void CopyFrom(const CPathGear& other) = 0;
    // A new geometry undo command holding the item and this outline's current coordinates
    // (with the given scale where the command keeps one). See OutlineCommands.h.
    virtual CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                                    const double* scaleY) const = 0;
    // Makes or reuses the bar's dimension page for this outline kind, loads it and returns the
    // page to show. See OutlineCommands.h.
    virtual COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                              CDibObject* drawable, COutlinePage* current) = 0;
    // (left, top, right, bottom) in outline coordinates, without scale and rotation.
    virtual double* GetBounds(double out[4]) const = 0;
    // The outline is closed and can be filled.
    virtual BOOL IsClosed() const = 0;

protected:
    explicit CPathGear(int type) : m_nType(type) {}
    CPathGear(const CPathGear&) = default;
    CPathGear& operator=(const CPathGear&) = default;

    int m_nType;
};
