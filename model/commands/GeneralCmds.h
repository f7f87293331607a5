// The commands of the General bars: name, position, transparency and the outline picked from the
// shape list. Each is a TPropertyCmd: constructed with (item, value before the edit), menu texts
// "Undo <action>" / "Redo <action>".
#pragma once

#include "model/commands/PropertyCmd.h"
#include "model/element/ShapeElement.h"

#include <string>

// The drawable's name; every keystroke is a step.
struct SObjNameField : TMemberAccess<CDibObject, std::string, &CDibObject::m_strName> {
    static constexpr const char* kAction = "Modify Object's Name";
    static constexpr unsigned kFlags = 0;
};
class CModifyObjNameCmd : public TPropertyCmd<SObjNameField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The item's X (COffsetObjCmd) or Y (COffsetObjYCmd); writing it moves the outline by the
// change, computed in 64 bits.
struct SOffsetXField {
    using Value = int32_t;
    static constexpr const char* kAction = "Offset Object";
    static constexpr unsigned kFlags = 0;
    static bool Applies(const CObjItem&, int) { return true; }
    static Value Read(const CObjItem& item, int) { return item.m_nX; }
    static void Write(CObjItem& item, const Value& x, int);
};
struct SOffsetYField : SOffsetXField {
    static Value Read(const CObjItem& item, int) { return item.m_nY; }
    static void Write(CObjItem& item, const Value& y, int);
};
class COffsetObjCmd : public TPropertyCmd<SOffsetXField> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class COffsetObjYCmd : public TPropertyCmd<SOffsetYField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The item's transparency, 0 opaque .. 255 invisible.
struct SObjTransparencyField : TMemberAccess<CObjItem, int32_t, &CObjItem::m_nTransparency> {
    static constexpr const char* kAction = "Modify Object's Transparency";
    static constexpr unsigned kFlags = 0;
};
class CModifyObjTransparencyCmd : public TPropertyCmd<SObjTransparencyField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The shape element's outline (held by counted reference); the background shape bar's command.
struct SShapeStyleField {
    using Value = TRefPtr<CPathGear>;
    static constexpr const char* kAction = "Modify Shape Style";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    static bool Applies(const CObjItem& item, int);
    static Value Read(const CObjItem& item, int);
    static void Write(CObjItem& item, const Value& outline, int);
};
class CModifyShapeStyleCmd : public TPropertyCmd<SShapeStyleField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The outline together with the element's scale; the General bar's shape list. Edits of the
// outline are never compared: the bar compares the outline's type id before it builds the new
// one.
struct SShapeStyleScale {
    TRefPtr<CPathGear> outline;
    SScale scale;
};
struct SShapeStyleScaleField {
    using Value = SShapeStyleScale;
    static constexpr const char* kAction = "Modify Shape Style";
    static constexpr unsigned kFlags = kEditRender | kEditPosition;
    static bool Applies(const CObjItem& item, int);
    static Value Read(const CObjItem& item, int);
    static void Write(CObjItem& item, const Value& style, int);
};
class CModifyShapeStyleScaleCmd : public TPropertyCmd<SShapeStyleScaleField> {
public:
    using TPropertyCmd::TPropertyCmd;
};
