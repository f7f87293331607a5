// The commands of the shadow and glow bar: the drawable's shadow style and its drop shadow and
// outer glow settings. Each is a TPropertyCmd: constructed with (item, value before the edit).
// Writing a value refreshes the shadow image as the field needs (no render of the object), and
// Undo and Redo update the views.
#pragma once

#include "model/commands/PropertyCmd.h"

// What a shadow field's write rebuilds.
enum class EShadowRefresh {
    kStyle,            // style 0 frees the shadow image, 1 and 2 build it
    kRebuild,          // UpdateShadow
    kOffset,           // UpdateShadowOffset
    kRebuildWithImage, // UpdateShadow when a shadow image exists
    kRebuildForDrop,   // UpdateShadow when the style is the drop shadow
    kRebuildForGlow,   // UpdateShadow when the style is the outer glow
};
void RefreshShadow(CDibObject& object, EShadowRefresh refresh);

template <class V, V CDibObject::*Member, EShadowRefresh Refresh, const char* Action>
struct TShadowField : TMemberAccess<CDibObject, V, Member> {
    static constexpr const char* kAction = Action;
    static constexpr unsigned kFlags = 0;
    static void Write(CObjItem& item, const V& value, int) {
        CDibObject* object = item.GetObject();
        object->*Member = value;
        RefreshShadow(*object, Refresh);
    }
};

namespace ShadowAction {
inline constexpr char kStyle[] = "Modify Shadow Style";
inline constexpr char kDropColor[] = "Modify Drop Shadow Color";
inline constexpr char kGlowColor[] = "Modify Outer Glow Color";
inline constexpr char kDistance[] = "Modify Shadow Distance";
inline constexpr char kAngle[] = "Modify Shadow Angle";
inline constexpr char kTransparency[] = "Modify Shadow's Transparency";
inline constexpr char kDropSize[] = "Modify Drop Shadow Size";
inline constexpr char kGlowSize[] = "Modify Outer Glow Size";
inline constexpr char kGlowRange[] = "Modify Outer Glow Range";
inline constexpr char kGlowSpread[] = "Modify Outer Glow Spread";
inline constexpr char kDropSpread[] = "Modify Drop Shadow Spread";
} // namespace ShadowAction

// 0 none, 1 drop shadow, 2 outer glow.
class CModifyShadowStyleCmd
    : public TPropertyCmd<TShadowField<int32_t, &CDibObject::m_nShadowStyle, EShadowRefresh::kStyle,
                                       ShadowAction::kStyle>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyDropShadowColorCmd
    : public TPropertyCmd<TShadowField<COLORREF, &CDibObject::m_crDropColor,
                                       EShadowRefresh::kRebuild, ShadowAction::kDropColor>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyOuterGlowColorCmd
    : public TPropertyCmd<TShadowField<COLORREF, &CDibObject::m_crGlowColor,
                                       EShadowRefresh::kRebuild, ShadowAction::kGlowColor>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyShadowDistanceCmd
    : public TPropertyCmd<TShadowField<int32_t, &CDibObject::m_nDistance, EShadowRefresh::kOffset,
                                       ShadowAction::kDistance>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyShadowAngleCmd
    : public TPropertyCmd<TShadowField<int32_t, &CDibObject::m_nAngle, EShadowRefresh::kOffset,
                                       ShadowAction::kAngle>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyShadowTransparencyCmd
    : public TPropertyCmd<
          TShadowField<BYTE, &CDibObject::m_byShadowTransparency, EShadowRefresh::kRebuildWithImage,
                       ShadowAction::kTransparency>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyDropShadowSizeCmd
    : public TPropertyCmd<TShadowField<int32_t, &CDibObject::m_nDropSize, EShadowRefresh::kRebuild,
                                       ShadowAction::kDropSize>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyOuterGlowSizeCmd
    : public TPropertyCmd<TShadowField<int32_t, &CDibObject::m_nGlowSize, EShadowRefresh::kRebuild,
                                       ShadowAction::kGlowSize>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyOuterGlowRangeCmd
    : public TPropertyCmd<TShadowField<int32_t, &CDibObject::m_nGlowRange,
                                       EShadowRefresh::kRebuildForGlow, ShadowAction::kGlowRange>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyOuterGlowSpreadCmd
    : public TPropertyCmd<
          TShadowField<int32_t, &CDibObject::m_nGlowSpread, EShadowRefresh::kRebuildForGlow,
                       ShadowAction::kGlowSpread>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyDropShadowSpreadCmd
    : public TPropertyCmd<
          TShadowField<int32_t, &CDibObject::m_nDropSpread, EShadowRefresh::kRebuildForDrop,
                       ShadowAction::kDropSpread>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
