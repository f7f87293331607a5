/*
 * Builds the default name of a new object from a word for its kind and a counter kept in the
 * application object, so each kind is numbered on its own.
 */
#include "model/object/DefaultNames.h"

#include "model/app/VantoraApp.h"

namespace {

std::string NextName(const char* prefix, int CVantoraApp::*counter) {
    CVantoraApp* app = AfxGetApp();
    // A reference, so the increment below reaches the application's counter. A number is used up
    // even if the object is then discarded.
    int& n = app->*counter;
    std::string name = std::string(prefix) + " - " + std::to_string(n);
    ++n;
    return name;
}

} // namespace

std::string NewImageObjectName() {
    return NextName("Image", &CVantoraApp::m_nImageNameCounter);
}
std::string NewShapeObjectName() {
    return NextName("Shape", &CVantoraApp::m_nShapeNameCounter);
}
std::string NewTextObjectName() {
    return NextName("Text", &CVantoraApp::m_nTextNameCounter);
}
std::string NewPolygonObjectName() {
    return NextName("Polygon", &CVantoraApp::m_nPolygonNameCounter);
}
std::string NewSymbolObjectName() {
    return NextName("Symbol", &CVantoraApp::m_nSymbolNameCounter);
}
std::string NewLineObjectName() {
    return NextName("Line", &CVantoraApp::m_nLineNameCounter);
}
std::string NewCurveObjectName() {
    return NextName("Curve", &CVantoraApp::m_nCurveNameCounter);
}
