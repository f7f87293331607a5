// How large the editor lets an object grow: no render or picture larger than a project file may
// hold and open again. Each check gives an empty text when the object may be made as it stands,
// else the message to show.
#pragma once

#include <cstdint>
#include <string>

class CElementBase;

// The element's render, from its outline, scale, rotation, stroke and bevel, as the project
// reader measures it.
std::string CheckRenderLimit(const CElementBase& element);
// A picture of width x height pixels (an image made by combining objects, for one).
std::string CheckPictureLimit(int64_t width, int64_t height);
