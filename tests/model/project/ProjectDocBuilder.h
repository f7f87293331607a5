// Documents for the project and clipboard tests: one holding every object kind, paint kind,
// shadow, glow, bevel and texture, with image files shared between objects; and the helpers
// to save, load and render documents.
#pragma once

#include "ProjectTestUtil.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/image/ImageSource.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/SymbolPathGear.h"
#include "model/project/ProjectFile.h"
#include "model/text/SymbolFonts.h"
#include "model/text/TextContent.h"
#include "platform/Hooks.h"
#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"
#include "qel/imageio/QelImageIOProgress.h"

#include <iterator>
#include <memory>

// A new file image source (count 0) with test pixels.
inline CFileImageSource* NewFileImage(const std::string& path, int w, int h, uint32_t seed) {
    auto* source = new CFileImageSource(0x01D0000012345678 + seed, uint32_t(w * h * 3), path);
    source->SetImage(MakeTestImage(w, h, seed).release());
    return source;
}

// Appends an item showing the element rendered, placed at the element's render origin (or at
// x, y for images), and returns it.
inline CObjItem* AddObject(CAnimFrame& frame, CElementBase* element, int kind,
                           const std::string& name) {
    auto* object = new CDibObject(kind);
    object->m_strName = name;
    object->SetContent(element);
    auto* item = new CObjItem;
    item->SetObject(object);
    POINT origin{};
    element->GetRenderOrigin(&origin);
    item->m_nX = origin.x;
    item->m_nY = origin.y;
    frame.m_ObjList.AddTail(item);
    return item;
}

// A shape element around the outline with the default paints and no bevel.
inline CShapeElement* NewPlainShape(CPathGear* outline) {
    auto* shape = new CShapeElement;
    shape->SetPathGear(outline);
    shape->m_nBevelOn = 0;
    return shape;
}

// The frame's item at index i.
inline CObjItem* ItemAt(const CAnimFrame* frame, int i) {
    auto it = frame->m_ObjList.begin();
    std::advance(it, i);
    return *it;
}

// The item's shape element, or null for other content.
inline CShapeElement* ShapeOf(const CObjItem* item) {
    return dynamic_cast<CShapeElement*>(item->GetObject()->GetContent());
}

// Everything the formats carry, over two frames of a 300 x 120 banner:
//  - the background: a rectangle with a gradient fill and a texture from image file A;
//  - frame 0: shapes with each paint kind (solid, gradient, image fill from file A, pattern
//    from file B), stroke paints, drop shadow, outer glow, bevel, texture from file B, a
//    built-in texture without packs and an old pair reference; a star, a gear, a round
//    rectangle, a line, two curves, a polygon, a text of two runs, a symbol;
//  - frame 1 (delay, control and descriptor set): an image object scaled and turned, an image
//    object at its own position with a texture from file A, a shape filled with file A.
// Drawables are rendered, so the frames show what the document holds.
inline void BuildRichDocument(CVantoraDoc& doc) {
    doc.CreateNewBanner(300, 120, PathGearType::Rectangle, RGB(250, 240, 230));
    doc.m_nWidth = 300;
    doc.m_nHeight = 120;
    doc.m_nColors = 64;
    doc.m_nDither = -1;
    doc.m_nIntensity = 70;
    doc.m_crMatte = RGB(1, 2, 3);
    doc.m_bLoopForever = 0;
    doc.m_nLoopCount = 3;
    doc.m_bOldBrowser = 0;
    doc.m_nJpegQuality = 77;
    doc.m_nImportTransparentIndex = 9;
    doc.m_crImportColor = RGB(9, 8, 7);
    doc.SetImportKind(1);
    AfxGetApp()->m_crJpegBackground = RGB(12, 34, 56);

    CFileImageSource* fileA = NewFileImage("C:\\pictures\\a.png", 23, 17, 1);
    CFileImageSource* fileB = NewFileImage("/home/me/odd.bmp", 8, 9, 2);
    fileA->AddRef();
    fileB->AddRef();

    CShapeElement* background = doc.GetBackgroundElement();
    background->m_FillPaint.m_nKind = RenderPaint::kGradient;
    background->m_FillPaint.m_nAngle = 30;
    background->m_FillPaint.m_nGradientMode = 2;
    background->SetTexture(fileA);
    doc.FitBackgroundToBanner();

    auto* frame0 = new CAnimFrame;
    doc.AddFrame(frame0);
    {
        auto* box = CreateShapePathGear(PathGearType::Rectangle, 40, 30);
        box->m_dLeft = 5.5;
        box->m_dTop = 7;
        CShapeElement* shape = NewPlainShape(box);
        shape->m_FillPaint.m_crColor = RGB(200, 10, 10);
        shape->m_dStrokeWidth = 3;
        shape->m_StrokePaint.m_nKind = RenderPaint::kGradient;
        shape->m_StrokePaint.m_nReverse = 1;
        shape->m_nBevelOn = 1;
        shape->m_nBevelWidth = 4;
        shape->m_nBevelAzimuth = 135;
        CObjItem* item = AddObject(*frame0, shape, CDibObject::kShape, "Solid box");
        item->GetObject()->m_nShadowStyle = CDibObject::kDropShadow;
        item->GetObject()->m_nDropSize = 4;
        item->GetObject()->m_nDropSpread = 30;
        item->GetObject()->m_nDistance = 6;
        item->GetObject()->m_nAngle = 200;
        item->m_nTransparency = 40;
    }
    {
        auto* ellipse = CreateShapePathGear(PathGearType::Ellipse, 50, 35);
        ellipse->m_dLeft = 60;
        ellipse->m_dTop = 10;
        CShapeElement* shape = NewPlainShape(ellipse);
        shape->m_FillPaint.m_nKind = RenderPaint::kImage;
        shape->m_FillPaint.SetImage(fileA);
        shape->m_dStrokeWidth = 2.5;
        shape->m_StrokePaint.m_nKind = RenderPaint::kPattern;
        shape->m_StrokePaint.SetPattern(fileB);
        shape->m_dRotation = 20;
        CObjItem* item = AddObject(*frame0, shape, CDibObject::kShape, "Ell");
        item->GetObject()->m_nShadowStyle = CDibObject::kOuterGlow;
        item->GetObject()->m_nGlowSize = 3;
        item->GetObject()->m_nGlowRange = 80;
        item->GetObject()->m_crGlowColor = RGB(0, 255, 0);
    }
    {
        auto* star =
            static_cast<CRadialShapePathGear*>(CreateShapePathGear(PathGearType::Stars, 30, 30));
        star->m_dLeft = 120;
        star->m_dTop = 5;
        star->m_nSides = 7;
        star->m_dInnerSize = 0.4;
        CShapeElement* shape = NewPlainShape(star);
        shape->m_FillPaint.m_nKind = RenderPaint::kPattern;
        shape->m_FillPaint.SetPattern(fileA);
        shape->SetTexture(fileB);
        shape->m_dScaleX = 1.5;
        shape->m_dScaleY = 0.75;
        AddObject(*frame0, shape, CDibObject::kShape, "Star");
    }
    {
        auto* gear = static_cast<CGearPathGear*>(CreateShapePathGear(PathGearType::Gear, 32, 32));
        gear->m_dLeft = 165;
        gear->m_dTop = 4;
        gear->m_nHoleSides = 5;
        CShapeElement* shape = NewPlainShape(gear);
        // Neither texture has pixels here: no packs, and a pair reference of old files.
        shape->SetTexture(new CResImageSource(1234));
        shape->m_StrokePaint.m_nKind = RenderPaint::kImage;
        shape->m_StrokePaint.SetImage(new CResImageSource(3, 4));
        shape->m_dStrokeWidth = 1;
        AddObject(*frame0, shape, CDibObject::kShape, "");
    }
    {
        auto* round = CreateShapePathGear(PathGearType::RoundRect, 30, 20);
        round->m_dLeft = 205;
        round->m_dTop = 8;
        CShapeElement* shape = NewPlainShape(round);
        shape->m_bFilled = 0;
        shape->m_dStrokeWidth = 4;
        AddObject(*frame0, shape, CDibObject::kShape, "Unfilled");
    }
    {
        auto* line = new CLinePathGear;
        line->Start() = {10, 60};
        line->End() = {90, 95};
        CShapeElement* shape = NewPlainShape(line);
        shape->m_bFilled = 0;
        shape->m_dStrokeWidth = 3;
        AddObject(*frame0, shape, CDibObject::kShape, "Line");
    }
    {
        auto* curve = new CCurve3PathGear;
        curve->Start() = {100, 100};
        curve->End() = {150, 100};
        curve->Control() = {120, 50};
        CShapeElement* shape = NewPlainShape(curve);
        shape->m_bFilled = 0;
        shape->m_dStrokeWidth = 2;
        AddObject(*frame0, shape, CDibObject::kShape, "Q");
        auto* cubic = new CCurve4PathGear;
        cubic->Start() = {160, 110};
        cubic->End() = {230, 100};
        cubic->Control1() = {170, 60};
        cubic->Control2() = {210, 115};
        CShapeElement* shape4 = NewPlainShape(cubic);
        shape4->m_bFilled = 0;
        shape4->m_dStrokeWidth = 2;
        AddObject(*frame0, shape4, CDibObject::kShape, "C");
    }
    {
        auto* polygon = new CPolygonPathGear;
        const double xy[] = {240, 60, 290, 70, 270, 110, 235, 100};
        polygon->SetPoints(xy, 4);
        AddObject(*frame0, NewPlainShape(polygon), CDibObject::kShape, "Poly");
    }
    {
        auto* text = new CTextContent;
        CTextRun second = text->m_Runs[0];
        second.SetText(u"Sale \u00e9!");
        second.m_bBold = 1;
        second.m_nSize = 280;
        second.m_nSpacing = 2;
        second.m_bLineBreak = 0;
        text->m_Runs.Add(second);
        text->m_nAlignment = TA_CENTER;
        text->m_nLineSpacing = 3;
        text->m_dOriginX = 20;
        text->m_dOriginY = 30;
        text->RebuildOutline();
        CShapeElement* shape = NewPlainShape(text);
        shape->m_FillPaint.m_crColor = RGB(0, 0, 128);
        AddObject(*frame0, shape, CDibObject::kShape, "Text - 9");
    }
    {
        auto* symbol = new CSymbolPathGear(PathGearType::FirstSymbol + 0x41);
        POINT by{250, 20};
        symbol->MoveBy(&by);
        AddObject(*frame0, NewPlainShape(symbol), CDibObject::kShape, "Symbol");
    }

    auto* frame1 = new CAnimFrame;
    frame1->m_wDelay = 135;
    frame1->m_byControl = 0x09;
    frame1->m_byTransparentIndex = 7;
    frame1->m_byDescriptor = 0xC0;
    frame1->m_dwReserved = 0xDEADBEEF;
    doc.AddFrame(frame1);
    {
        auto* image = new CImageElement;
        image->SetImage(MakeTestImage(31, 13, 5));
        image->GetFrame().m_dOriginX = 12.25;
        image->GetFrame().m_dOriginY = 40;
        image->m_dScaleX = 1.25;
        image->m_dRotation = 15;
        image->m_nResampleMode = 3;
        AddObject(*frame1, image, CDibObject::kImage, "Image - 1");
    }
    {
        auto* image = new CImageElement;
        image->SetImage(MakeTestImage(20, 20, 6));
        image->GetFrame().m_dOriginX = 150;
        image->GetFrame().m_dOriginY = 50;
        image->SetTexture(fileA);
        CObjItem* item = AddObject(*frame1, image, CDibObject::kImage, "Image - 2");
        item->GetObject()->m_nShadowStyle = CDibObject::kDropShadow;
    }
    {
        auto* hex = CreateShapePathGear(PathGearType::Hexagon, 60, 40);
        hex->m_dLeft = 200;
        hex->m_dTop = 60;
        CShapeElement* shape = NewPlainShape(hex);
        shape->m_FillPaint.m_nKind = RenderPaint::kImage;
        shape->m_FillPaint.SetImage(fileA);
        AddObject(*frame1, shape, CDibObject::kShape, "Hex");
    }
    frame1->m_SelList.AddTail(frame1->GetFirstItem());
    fileA->Release();
    fileB->Release();
    doc.RenderMissingBitmaps();
}

// The project file of the document.
inline Bytes SaveToBytes(const CVantoraDoc& doc, CQelImageIOProgress* progress = nullptr) {
    CMemFile file;
    EXPECT_TRUE(SaveProject(file, doc, progress));
    return file.Data();
}

// Reads the bytes into the (empty) document; the invalid-file exception passes through.
inline void LoadFromBytes(const Bytes& bytes, CVantoraDoc& doc,
                          CQelImageIOProgress* progress = nullptr) {
    CMemFile file(bytes, "test.vtb");
    EXPECT_TRUE(LoadProject(file, doc, progress));
}

// Frame i as the exports see it: every item over the background, true alpha.
inline DibPtr RenderFrame(const CVantoraDoc& doc, int i) {
    return DibPtr(
        doc.GetFrame(i)->RenderToDib(doc.GetBackgroundItem(), doc.m_nWidth, doc.m_nHeight));
}

// An application with its gradient presets and both symbol fonts served by a test font.
class ProjectDocFixture : public ::testing::Test {
protected:
    ProjectDocFixture() {
        app.BuildGradientPresets();
        AppSymbolFonts() = CreateSymbolFonts([](const char*) { return true; });
        SetMessageBoxHook([this](const std::string& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    ~ProjectDocFixture() override {
        AppSymbolFonts() = SymbolFontSlots();
        SetMessageBoxHook({});
    }

    CPrivateFontScope m_web{testfont::SymbolFont("Webdings")};
    CPrivateFontScope m_wing{testfont::SymbolFont("Wingdings")};
    CVantoraApp app;
    std::vector<std::string> messages;
};
