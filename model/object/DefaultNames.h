// Default names of new objects by kind ("Image - 1", "Shape - 2", ...), numbered by the
// application's seven counters. Each call returns the name and then advances its counter; the
// counters start at 1 with the program and are never reset, not even for a new document.
#pragma once

#include <string>

std::string NewImageObjectName();
std::string NewShapeObjectName();
std::string NewTextObjectName();
std::string NewPolygonObjectName();
std::string NewSymbolObjectName();
std::string NewLineObjectName();
std::string NewCurveObjectName();
