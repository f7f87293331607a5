/*
 * Undoes and redoes drags of an object's geometry by exchanging saved numbers with the live ones.
 * Exchange walks from the item to its object, element and outline, lets the variant's SwapValues
 * trade the values, then renders and places the item. As the swap leaves the former values in
 * m_dSaved, one step serves both directions: RedoWithText runs Undo again and then replaces the
 * name.
 */
#include "model/commands/TransformObjCmd.h"

#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/ImageFramePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/ShapePathGear.h"
#include "model/outline/SymbolPathGear.h"
#include "model/text/TextContent.h"
#include "model/undo/UndoRefresh.h"

#include <algorithm>
#include <utility>

CTransformObjCmd::CTransformObjCmd(CObjItem* item, std::span<const double> values)
    : CUndoCmd("Undo Transform Object"), m_pItem(SafeAddRef(item)),
      m_nCount(std::min(values.size(), m_dSaved.size())) {
    // With fewer than eight values the other slots stay 0, and SwapValue skips them because
    // m_nCount leaves them out.
    std::copy_n(values.begin(), m_nCount, m_dSaved.begin());
}

CTransformObjCmd::~CTransformObjCmd() {
    SafeRelease(m_pItem);
}

void CTransformObjCmd::SwapValue(size_t i, double& field) {
    if (i < m_nCount)
        std::swap(field, m_dSaved[i]);
}

void CTransformObjCmd::Exchange() {
    CDibObject* object = m_pItem ? m_pItem->GetObject() : nullptr;
    CElementBase* element = object ? object->GetContent() : nullptr;
    CPathGear* outline = element ? element->GetPathGear() : nullptr;
    // A null link in the chain or an outline of another class ends here, before anything is
    // rendered.
    if (!outline || !SwapValues(*element, *outline))
        return;
    RenderItem(m_pItem);
    PositionItem(m_pItem);
}

void CTransformObjCmd::UndoWithText(const char* redoText) {
    Exchange();
    SetName(redoText);
    RefreshDocViews();
}

void CTransformObjCmd::RedoWithText(const char* undoText) {
    // Undo sets the Redo text, so the name has to be set after it.
    Undo();
    SetName(undoText);
}

template <int N>
TTransformPointsCmd<N>::TTransformPointsCmd(CObjItem* item, std::span<const double> values)
    : CTransformObjCmd(item, values) {}

template <int N> bool TTransformPointsCmd<N>::SwapValues(CElementBase&, CPathGear& outline) {
    auto* points = dynamic_cast<TPointPathGear<N>*>(&outline);
    if (!points)
        return false;
    for (int i = 0; i < N; ++i) {
        // Point i uses slots 2i and 2i + 1: the third point takes 4 and 5, and four points fill
        // all eight.
        SwapValue(size_t(2 * i), points->m_points[size_t(i)].x);
        SwapValue(size_t(2 * i + 1), points->m_points[size_t(i)].y);
    }
    return true;
}

template class TTransformPointsCmd<2>;
template class TTransformPointsCmd<3>;
template class TTransformPointsCmd<4>;

CResizeCmdBase::CResizeCmdBase(CObjItem* item, std::span<const double> values)
    : CTransformObjCmd(item, values) {
    SetName("Undo Resize Object");
}

bool CResizeObjCmd::SwapValues(CElementBase&, CPathGear& outline) {
    auto* shape = dynamic_cast<CShapePathGear*>(&outline);
    if (!shape)
        return false;
    SwapValue(0, shape->m_dLeft);
    SwapValue(1, shape->m_dTop);
    SwapValue(2, shape->m_dWidth);
    SwapValue(3, shape->m_dHeight);
    return true;
}

bool CResizePolygonCmd::SwapValues(CElementBase& element, CPathGear& outline) {
    auto* polygon = dynamic_cast<CPolygonPathGear*>(&outline);
    // MoveTo below reads slots 2 and 3 without SwapValue's count check, so four values are
    // required.
    if (!polygon || m_nCount < 4)
        return false;
    double box[4];
    // The bounds are read before MoveTo shifts the polygon, to be saved for the opposite step: a
    // polygon at 10, 20 with 50, 60 saved moves to 50, 60 and leaves 10, 20 saved.
    polygon->GetBounds(box);
    SwapValue(0, element.m_dScaleX);
    SwapValue(1, element.m_dScaleY);
    polygon->MoveTo(m_dSaved[2], m_dSaved[3]);
    m_dSaved[2] = box[0];
    m_dSaved[3] = box[1];
    return true;
}

bool CResizeScaleOriginCmd::SwapValues(CElementBase& element, CPathGear& outline) {
    // The two outline classes have separate origin fields; the pointers let one swap serve both.
    double* originX = nullptr;
    double* originY = nullptr;
    if (auto* frame = dynamic_cast<CImageFramePathGear*>(&outline)) {
        originX = &frame->m_dOriginX;
        originY = &frame->m_dOriginY;
    } else if (auto* symbol = dynamic_cast<CSymbolPathGear*>(&outline)) {
        originX = &symbol->m_dOriginX;
        originY = &symbol->m_dOriginY;
    } else {
        return false;
    }
    SwapValue(0, element.m_dScaleX);
    SwapValue(1, element.m_dScaleY);
    SwapValue(2, *originX);
    SwapValue(3, *originY);
    return true;
}

bool CResizeTextCmd::SwapValues(CElementBase& element, CPathGear& outline) {
    auto* text = dynamic_cast<CTextContent*>(&outline);
    if (!text)
        return false;
    SwapValue(0, element.m_dScaleX);
    SwapValue(1, element.m_dScaleY);
    SwapValue(2, text->m_dOriginX);
    SwapValue(3, text->m_dOriginY);
    return true;
}
