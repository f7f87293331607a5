// The commands of the dimension, line and curve pages: size, scale, rotation, the parameters of
// the preset shapes and the points of lines and curves. Each is a TPropertyCmd: constructed with
// (item, value before the edit[, selector]); its Undo renders the object again and places the
// item at the render origin.
#pragma once

#include "model/commands/PropertyCmd.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"

// The element's scale x and y: image objects, and the percentage scale of symbols, texts and
// polygons.
struct SElementScaleField {
    using Value = SScale;
    static constexpr const char* kAction = "Scale Object";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    static bool Applies(const CObjItem& item, int);
    static Value Read(const CObjItem& item, int);
    static void Write(CObjItem& item, const Value& scale, int);
};
class CScaleObjCmd : public TPropertyCmd<SElementScaleField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// A preset shape's width and height (x, y).
struct SShapeSizeField {
    using Value = SScale;
    static constexpr const char* kAction = "Scale Object";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    static bool Applies(const CObjItem& item, int);
    static Value Read(const CObjItem& item, int);
    static void Write(CObjItem& item, const Value& size, int);
};
class CScaleShapeObjCmd : public TPropertyCmd<SShapeSizeField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The element's rotation in degrees, written through CElementBase::SetRotation. The select tool
// pushes one itself after a rotation drag.
struct SRotationField {
    using Value = double;
    static constexpr const char* kAction = "Rotate Object";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    static bool Applies(const CObjItem& item, int);
    static Value Read(const CObjItem& item, int);
    static void Write(CObjItem& item, const Value& degrees, int);
};
class CRotateObjCmd : public TPropertyCmd<SRotationField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The parameters of Stars, Brust and Gear (sides, inner size, angle), of the Gear's hole and the
// roundness of Round Rectangle and Pill.
template <class Owner, class V, V Owner::*Member, const char* Action>
struct TShapeParamField : TMemberAccess<Owner, V, Member> {
    static constexpr const char* kAction = Action;
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
};

namespace ShapeParamAction {
inline constexpr char kSides[] = "Modify Sides";
inline constexpr char kHoleSides[] = "Modify Hole Sides";
inline constexpr char kInnerSize[] = "Modify Inner Size";
inline constexpr char kHoleSize[] = "Modify Hole Size";
inline constexpr char kAngle[] = "Modify Angle";
inline constexpr char kRoundness[] = "Modify Roundness";
} // namespace ShapeParamAction

class CModifySidesCmd
    : public TPropertyCmd<TShapeParamField<
          CRadialShapePathGear, int, &CRadialShapePathGear::m_nSides, ShapeParamAction::kSides>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyHoleSidesCmd
    : public TPropertyCmd<TShapeParamField<CGearPathGear, int, &CGearPathGear::m_nHoleSides,
                                           ShapeParamAction::kHoleSides>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
// A fraction of the half-sizes (the page shows percent).
class CModifyInnerSizeCmd
    : public TPropertyCmd<
          TShapeParamField<CRadialShapePathGear, double, &CRadialShapePathGear::m_dInnerSize,
                           ShapeParamAction::kInnerSize>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyGearHoleSizeCmd
    : public TPropertyCmd<TShapeParamField<CGearPathGear, double, &CGearPathGear::m_dHoleSize,
                                           ShapeParamAction::kHoleSize>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyStarAngleCmd
    : public TPropertyCmd<TShapeParamField<
          CRadialShapePathGear, int, &CRadialShapePathGear::m_nAngle, ShapeParamAction::kAngle>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyRoundnessCmd
    : public TPropertyCmd<
          TShapeParamField<CRoundShapePathGear, double, &CRoundShapePathGear::m_dRoundness,
                           ShapeParamAction::kRoundness>> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The coordinates of lines and curves in record order: the selector of CModifyPointCmd.
enum EPointCoord : int {
    kPointStartX = 0,
    kPointStartY = 1,
    kPointEndX = 2,
    kPointEndY = 3,
    kPointControlX = 4,  // quadratic and cubic curves
    kPointControlY = 5,  // quadratic and cubic curves
    kPointControl2X = 6, // cubic curves
    kPointControl2Y = 7, // cubic curves
};

// One coordinate of a line's or curve's point; the other coordinate of that point stays.
struct SPointField {
    using Value = double;
    static constexpr const char* kAction = "Modify Point";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    // The outline is a line or curve that has the coordinate.
    static bool Applies(const CObjItem& item, int coord);
    static Value Read(const CObjItem& item, int coord);
    static void Write(CObjItem& item, const Value& value, int coord);
};
class CModifyPointCmd : public TPropertyCmd<SPointField> {
public:
    using TPropertyCmd::TPropertyCmd;
};
