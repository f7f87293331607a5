// The outline factories: by stored type id (the project reader), by drawing tool id (the shape,
// line and curve tools) and by preset kind with a size. Every outline is returned with
// reference count 0; the holder adds its reference.
#pragma once

#include "model/outline/PathGear.h"
#include "model/outline/ShapePathGear.h"

// The outline for a stored type id with its constructor defaults, its fields left for Load;
// null for an id without a class here.
CPathGear* CreatePathGearByType(int type);
// The same for a record about to be read: a text lays itself out once Load has read it.
CPathGear* CreatePathGearToLoad(int type);

// The outline for a drawing tool: 8 line, 9 quadratic, 10 cubic, 11 to 28 the preset kind
// toolId - 11; null for any other id.
CPathGear* CreatePathGearForTool(int toolId);

// A new preset shape of the kind (0 to 17) with the given size and its kind's defaults; null
// for any other kind. The caller places the box (left, top).
CShapePathGear* CreateShapePathGear(int kind, double width, double height);
