// The geometry commands of object drags: each keeps the item and the values of its outline (and
// element scale) at the other end of the change. Undo exchanges them with the object's, renders
// the object and places the item at the render origin. The outline classes create them through
// CreateGeometryCmd (model/outline/OutlineCommands.h).
#pragma once

#include "model/undo/UndoCmd.h"

#include <array>
#include <span>

class CElementBase;
class CObjItem;
class CPathGear;

// The base: the item, up to eight saved values, and the exchange around the variant's swap.
// Its own Undo and Redo do nothing.
class CTransformObjCmd : public CUndoCmd {
public:
    // Takes a reference to the item and keeps the values (at most eight).
    CTransformObjCmd(CObjItem* item, std::span<const double> values);
    ~CTransformObjCmd() override;

    CObjItem* GetItem() const { return m_pItem; }
    std::vector<CObjItem*> GetEditedItems() const override { return {m_pItem}; }
    std::span<const double> GetSavedValues() const { return {m_dSaved.data(), m_nCount}; }

protected:
    // Swaps the saved values with the element's and outline's; false when the outline is not
    // of the variant's class (nothing changes then).
    virtual bool SwapValues(CElementBase& element, CPathGear& outline) { return false; }
    // The swap, the render (the drawable takes the image when one comes out), the item placed
    // at the render origin, the views refreshed.
    void Exchange();
    // Exchanges the saved value i with the field.
    void SwapValue(size_t i, double& field);

    // The Undo and Redo of the variants: the exchange, then the given text.
    void UndoWithText(const char* redoText);
    void RedoWithText(const char* undoText);

    CObjItem* m_pItem = nullptr; // one counted reference
    std::array<double, 8> m_dSaved{};
    size_t m_nCount = 0;
};

// Lines and curves: the outline's N points (2N coordinates in record order).
template <int N> class TTransformPointsCmd : public CTransformObjCmd {
public:
    TTransformPointsCmd(CObjItem* item, std::span<const double> values);
    void Undo() override { UndoWithText("Redo Transform Object"); }
    void Redo() override { RedoWithText("Undo Transform Object"); }

protected:
    bool SwapValues(CElementBase& element, CPathGear& outline) override;
};

using CTransformLineCmd = TTransformPointsCmd<2>;
using CTransformCurve3Cmd = TTransformPointsCmd<3>;
using CTransformCurve4Cmd = TTransformPointsCmd<4>;

// The resize variants share their texts.
class CResizeCmdBase : public CTransformObjCmd {
public:
    CResizeCmdBase(CObjItem* item, std::span<const double> values);
    void Undo() override { UndoWithText("Redo Resize Object"); }
    void Redo() override { RedoWithText("Undo Resize Object"); }
};

// Preset shapes: the box's left, top, width, height.
class CResizeObjCmd : public CResizeCmdBase {
public:
    using CResizeCmdBase::CResizeCmdBase;

protected:
    bool SwapValues(CElementBase& element, CPathGear& outline) override;
};

// Polygons: the element's scale x and y, then the left and top of the polygon's bounding box.
class CResizePolygonCmd : public CResizeCmdBase {
public:
    using CResizeCmdBase::CResizeCmdBase;

protected:
    bool SwapValues(CElementBase& element, CPathGear& outline) override;
};

// Image frames and symbols: the element's scale x and y, then the outline's origin.
class CResizeScaleOriginCmd : public CResizeCmdBase {
public:
    using CResizeCmdBase::CResizeCmdBase;

protected:
    bool SwapValues(CElementBase& element, CPathGear& outline) override;
};

// Text: the element's scale x and y, then the text outline's origin.
class CResizeTextCmd : public CResizeCmdBase {
public:
    using CResizeCmdBase::CResizeCmdBase;

protected:
    bool SwapValues(CElementBase& element, CPathGear& outline) override;
};
