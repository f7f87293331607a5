// CAnimFrameList: frames kept apart from the container (the frames list's selection), each
// element holding a counted reference.
#pragma once

#include "model/frame/AnimFrame.h"
#include "model/object/RefList.h"

class CAnimFrameList : public TRefList<CAnimFrame> {};
