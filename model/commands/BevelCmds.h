// The commands of the bevel and texture bar: the content element's bevel settings and texture.
// Each is a TPropertyCmd: constructed with (item, value before the edit); its Undo renders the
// object again.
#pragma once

#include "model/commands/PropertyCmd.h"

// Bevel on: written as 1 for any non-zero value.
struct SBevelOnField : TMemberAccess<CElementBase, int32_t, &CElementBase::m_nBevelOn> {
    static constexpr const char* kAction = "Enable/Disable Bevel";
    static constexpr unsigned kFlags = kEditRender;
    static void Write(CObjItem& item, const Value& on, int) {
        OwnerOf<CElementBase>(item)->m_nBevelOn = on != 0 ? 1 : 0;
    }
};
class CEnableBevelCmd : public TPropertyCmd<SBevelOnField> {
public:
    using TPropertyCmd::TPropertyCmd;
};

template <int32_t CElementBase::*Member, const char* Action>
struct TBevelField : TMemberAccess<CElementBase, int32_t, Member> {
    static constexpr const char* kAction = Action;
    static constexpr unsigned kFlags = kEditRender;
};

namespace BevelAction {
inline constexpr char kAzimuth[] = "Modify Azimuth";
inline constexpr char kElevation[] = "Modify Elevation";
inline constexpr char kWidth[] = "Modify Width";
} // namespace BevelAction

class CModifyAzimuthCmd
    : public TPropertyCmd<TBevelField<&CElementBase::m_nBevelAzimuth, BevelAction::kAzimuth>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyElevationCmd
    : public TPropertyCmd<TBevelField<&CElementBase::m_nBevelElevation, BevelAction::kElevation>> {
public:
    using TPropertyCmd::TPropertyCmd;
};
class CModifyBevelWidthCmd
    : public TPropertyCmd<TBevelField<&CElementBase::m_nBevelWidth, BevelAction::kWidth>> {
public:
    using TPropertyCmd::TPropertyCmd;
};

// The element's texture, held by counted reference (null: no texture).
struct STextureField {
    using Value = TRefPtr<CImageSource>;
    static constexpr const char* kAction = "Modify Texture";
    static constexpr unsigned kFlags = kEditRender;
    static bool Applies(const CObjItem& item, int) { return ElementOf(item) != nullptr; }
    static Value Read(const CObjItem& item, int) { return ElementOf(item)->GetTexture(); }
    static void Write(CObjItem& item, const Value& texture, int) {
        ElementOf(item)->SetTexture(texture.get());
    }
};
class CModifyTextureCmd : public TPropertyCmd<STextureField> {
public:
    using TPropertyCmd::TPropertyCmd;
};
