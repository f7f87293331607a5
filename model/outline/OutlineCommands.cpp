#include "model/outline/OutlineCommands.h"

CUndoCmd* CreateGeometryCmd(EGeometryCmd, CObjItem*, std::span<const double>) {
    // No undo framework yet: no command is made, so nothing is pushed.
    return nullptr;
}

CDimensionPage* SwitchOutlinePage(EDimensionPage, CGeneralObjPropertiesBar*, CDibObject*,
                                  CPathGear*, CDimensionPage* current) {
    // No pages yet: the caller keeps the page it has.
    return current;
}
