/*
 * Turns an outline's choice of undo variant or dimension page into the real object. Commands are
 * built directly from the coordinates passed in. Page switches go through one file-wide factory
 * pointer, so they have an effect only after SetOutlinePageFactory has been called.
 */
#include "model/outline/OutlineCommands.h"

#include "model/commands/TransformObjCmd.h"

CUndoCmd* CreateGeometryCmd(EGeometryCmd kind, CObjItem* item, std::span<const double> values) {
    // Fewer values than the variant keeps would leave some unset: no command then.
    if (values.size() < size_t(GeometryCmdValueCount(kind)))
        return nullptr;
    // Extra values are cut off here, so each constructor sees exactly 4, 6 or 8; nine values for
    // Transform6 become the first six.
    values = values.first(size_t(GeometryCmdValueCount(kind)));
    switch (kind) {
    case EGeometryCmd::Transform4:
        return new CTransformLineCmd(item, values);
    case EGeometryCmd::Transform6:
        return new CTransformCurve3Cmd(item, values);
    case EGeometryCmd::Transform8:
        return new CTransformCurve4Cmd(item, values);
    case EGeometryCmd::ResizeObj:
        return new CResizeObjCmd(item, values);
    case EGeometryCmd::PolygonResize:
        return new CResizePolygonCmd(item, values);
    case EGeometryCmd::ScaleOrigin:
        return new CResizeScaleOriginCmd(item, values);
    case EGeometryCmd::TextResize:
        return new CResizeTextCmd(item, values);
    }
    return nullptr;
}

namespace {

// Null until registration; each registration replaces the previous one for all outlines.
OutlinePageFactory g_pageFactory = nullptr;

} // namespace

void SetOutlinePageFactory(OutlinePageFactory factory) {
    g_pageFactory = factory;
}

COutlinePage* SwitchOutlinePage(EDimensionPage page, CGeneralObjPropertiesBar* parent,
                                CDibObject* drawable, CPathGear* outline, COutlinePage* current) {
    // Without pages the caller keeps the one it has.
    if (!g_pageFactory)
        return current;
    return g_pageFactory(page, parent, drawable, outline, current);
}
