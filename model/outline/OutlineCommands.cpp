#include "model/outline/OutlineCommands.h"

#include "model/commands/TransformObjCmd.h"

CUndoCmd* CreateGeometryCmd(EGeometryCmd kind, CObjItem* item, std::span<const double> values) {
    // Fewer values than the variant keeps would leave some unset: no command then.
    if (values.size() < size_t(GeometryCmdValueCount(kind)))
        return nullptr;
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

CDimensionPage* SwitchOutlinePage(EDimensionPage, CGeneralObjPropertiesBar*, CDibObject*,
                                  CPathGear*, CDimensionPage* current) {
    // No pages yet: the caller keeps the page it has.
    return current;
}
