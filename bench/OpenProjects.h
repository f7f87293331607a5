// The big projects the open and memory benchmarks read: made through the model's own calls and
// saved once. A 728 x 90 banner whose every frame holds a text and two shapes, and a 2000 x 2000
// banner of 60 objects about the banner's size, ten to a frame; every object keeps the tools'
// default bevel.
#pragma once

#include "BenchObjects.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/paint/RenderPaint.h"
#include "model/project/ProjectFile.h"
#include "model/text/TextContent.h"
#include "platform/File.h"

#include <string>

namespace openprojects {

inline CVantoraApp& App() {
    static CVantoraApp* app = [] {
        auto* a = new CVantoraApp;
        a->BuildGradientPresets();
        return a;
    }();
    return *app;
}

inline CShapeElement* Box(int kind, double left, double top, double w, double h, COLORREF colour) {
    CShapePathGear* box = CreateShapePathGear(kind, w, h);
    box->m_dLeft = left;
    box->m_dTop = top;
    auto* shape = new CShapeElement;
    shape->SetPathGear(box);
    shape->m_FillPaint.m_crColor = colour;
    return shape;
}

inline CShapeElement* Text(const std::u16string& words, double x, double y) {
    auto* text = new CTextContent;
    text->m_Runs[0].SetText(words);
    text->m_Runs[0].m_nSize = 400; // 20 points
    text->m_dOriginX = x;
    text->m_dOriginY = y;
    text->RebuildOutline();
    auto* shape = new CShapeElement;
    shape->SetPathGear(text);
    return shape;
}

inline void SaveTo(const CVantoraDoc& doc, const std::string& path) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    SaveProject(file, doc, nullptr);
    file.Close();
}

// Per frame a gradient box, a star and a caption, small enough that 10,000 frames stay within
// the document's limit on render pixels. The box and the star stand at one of 50 places and the
// caption reads one of 100 texts, so that objects repeat from frame to frame as they do in
// frames made by duplicating one another. Added behind the document's frames.
inline void AddTextsFrames(CVantoraDoc& doc, int frames) {
    for (int f = 0; f < frames; ++f) {
        auto* frame = new CAnimFrame;
        doc.AddFrame(frame);
        const double dx = f % 50;
        CShapeElement* box = Box(PathGearType::RoundRect, 4 + dx, 20, 100, 40, RGB(20, 90, 200));
        box->m_FillPaint.m_nKind = RenderPaint::kGradient;
        AddObject(*frame, box, CDibObject::kShape, CDibObject::kNoShadow);
        AddObject(*frame, Box(PathGearType::Star, 640 - dx, 20, 40, 40, RGB(250, 200, 0)),
                  CDibObject::kShape, CDibObject::kNoShadow);
        std::u16string words = u"Sale ";
        for (char c : std::to_string(f % 100))
            words += char16_t(c);
        words += u"% off";
        AddObject(*frame, Text(words, 240 + dx, 25), CDibObject::kShape, CDibObject::kNoShadow);
    }
}

// A 728 x 90 banner of those frames, saved.
inline void TextsProject(int frames, const std::string& path) {
    App();
    CVantoraDoc doc;
    doc.CreateNewBanner(728, 90, PathGearType::Rectangle, 0xFFFFFF);
    doc.m_nWidth = 728;
    doc.m_nHeight = 90;
    AddTextsFrames(doc, frames);
    SaveTo(doc, path);
}

// Six frames of ten shapes each about the banner's size, of every kind in turn.
inline void LargeProject(const std::string& path) {
    App();
    CVantoraDoc doc;
    doc.CreateNewBanner(2000, 2000, PathGearType::Rectangle, 0xFFFFFF);
    doc.m_nWidth = 2000;
    doc.m_nHeight = 2000;
    for (int f = 0; f < 6; ++f) {
        auto* frame = new CAnimFrame;
        doc.AddFrame(frame);
        for (int i = 0; i < 10; ++i) {
            const int n = f * 10 + i;
            CShapeElement* shape = Box(n % 14, 10 * i, 10 * f, 1900 - 10 * i, 1900 - 10 * f,
                                       RGB(n * 37 % 256, n * 71 % 256, n * 13 % 256));
            if (n % 3 == 0)
                shape->m_FillPaint.m_nKind = RenderPaint::kGradient;
            AddObject(*frame, shape, CDibObject::kShape, CDibObject::kNoShadow);
        }
    }
    SaveTo(doc, path);
}

} // namespace openprojects
