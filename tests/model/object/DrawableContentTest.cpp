// Drawables with real content: who frees an image element's own image, copies by kind, renders
// that yield nothing, and the lifetime of elements and outlines.
#include "ObjectTestUtil.h"

#include "model/app/VantoraApp.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"

#include <gtest/gtest.h>

namespace {

// An untransformed image element holding a w x h image, its frame at (x, y).
CImageElement* NewImageElementOf(int w, int h, uint32_t argb, double x = 0, double y = 0) {
    auto* element = new CImageElement;
    element->SetImage(Filled32(w, h, argb));
    element->GetFrame().m_dOriginX = x;
    element->GetFrame().m_dOriginY = y;
    return element;
}

// A filled shape element on a box outline, bevel off.
CShapeElement* NewBoxShape(double left, double top, double w, double h,
                           CPathGear* outline = nullptr) {
    auto* shape = new CShapeElement;
    shape->m_nBevelOn = 0;
    shape->SetPathGear(outline ? outline : NewBox(left, top, w, h));
    return shape;
}

TEST(DrawableContent, ImageElementKeepsItsOwnImage) {
    // Run under the address sanitizer: a double free or a leak fails the test run.
    Ref<CDibObject> o = Hold(new CDibObject(CDibObject::kImage));
    CImageElement* element = NewImageElementOf(3, 2, 0xFF00FF00);
    o->SetContent(element);
    o->SetBitmap(element->Render());
    EXPECT_EQ(o->GetBitmap(), element->GetImage());
    EXPECT_TRUE(o->IsImageShared());
    // A scaled render is the drawable's own; the element's image is not freed with it.
    element->m_dScaleX = 2;
    o->SetBitmap(element->Render());
    EXPECT_FALSE(o->IsImageShared());
    EXPECT_EQ(o->GetWidth(), 6);
    EXPECT_EQ(GetPx(element->GetImage(), 0, 0), 0xFF00FF00u);
    element->m_dScaleX = 1;
    o->SetBitmap(element->Render());
    EXPECT_TRUE(o->IsImageShared());
}

TEST(DrawableContent, DroppingTheImageElementLeavesTheDrawableACopy) {
    Ref<CDibObject> o = Hold(new CDibObject(CDibObject::kImage));
    CImageElement* element = NewImageElementOf(2, 2, 0xFF123456);
    o->SetContent(element);
    o->SetBitmap(element->Render());
    ASSERT_TRUE(o->IsImageShared());
    o->SetContent(nullptr); // the element and its image go
    ASSERT_NE(o->GetBitmap(), nullptr);
    EXPECT_FALSE(o->IsImageShared());
    EXPECT_EQ(Pixels(o->GetBitmap()), std::vector<uint32_t>(4, 0xFF123456u));
    EXPECT_EQ(o->GetBits(), GetDibImageBits(o->GetBitmap()));
    // A kind-3 drawable without content owns and frees its image (a leak fails the run).
}

TEST(DrawableContent, CopyRendersTheCopiedContent) {
    // Image: the copy's element holds its own duplicate, which the copy shows.
    Ref<CDibObject> picture = Hold(new CDibObject(CDibObject::kImage));
    CImageElement* element = NewImageElementOf(2, 3, 0xFF0000FF, 5, 6);
    picture->SetContent(element);
    picture->SetBitmap(element->Render());
    Ref<CDibObject> pictureCopy = Hold(new CDibObject(*picture));
    auto* copiedElement = dynamic_cast<CImageElement*>(pictureCopy->GetContent());
    ASSERT_NE(copiedElement, nullptr);
    EXPECT_NE(copiedElement, element);
    EXPECT_EQ(copiedElement->GetRefCount(), 1);
    EXPECT_EQ(copiedElement->GetFrame().m_dOriginX, 5);
    EXPECT_EQ(pictureCopy->GetBitmap(), copiedElement->GetImage());
    EXPECT_TRUE(pictureCopy->IsImageShared());
    double w = 0, h = 0;
    pictureCopy->GetSize(&w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);

    // Shape: a copy of the element and a fresh render of it.
    Ref<CDibObject> shape = Hold(new CDibObject(CDibObject::kShape));
    CShapeElement* shapeElement = NewBoxShape(10, 20, 4, 3);
    shape->SetContent(shapeElement);
    shape->SetBitmap(shapeElement->Render());
    Ref<CDibObject> shapeCopy = Hold(new CDibObject(*shape));
    ASSERT_NE(dynamic_cast<CShapeElement*>(shapeCopy->GetContent()), nullptr);
    EXPECT_NE(shapeCopy->GetContent(), shapeElement);
    EXPECT_NE(shapeCopy->GetContent()->GetPathGear(), shapeElement->GetPathGear());
    ASSERT_NE(shapeCopy->GetBitmap(), nullptr);
    EXPECT_NE(shapeCopy->GetBitmap(), shape->GetBitmap());
    EXPECT_EQ(Pixels(shapeCopy->GetBitmap()), Pixels(shape->GetBitmap()));
    // A shape drawable's size is its image's: the shape's display size is (0, 0).
    shapeCopy->GetSize(&w, &h);
    EXPECT_EQ(w, 0);
}

TEST(DrawableContent, ARenderThatYieldsNothingLeavesAConsistentDrawable) {
    Ref<CDibObject> o = Hold(new CDibObject(CDibObject::kShape));
    o->m_nShadowStyle = CDibObject::kDropShadow;
    CShapeElement* shape = NewBoxShape(0, 0, 4, 4);
    o->SetContent(shape);
    o->SetBitmap(shape->Render());
    ASSERT_NE(o->GetBitmap(), nullptr);
    shape->m_bFilled = 0; // no fill and no stroke: nothing to paint
    o->SetBitmap(shape->Render());
    EXPECT_EQ(o->GetBitmap(), nullptr);
    EXPECT_EQ(o->GetBits(), nullptr);
    EXPECT_EQ(o->GetWidth(), 0);
    // The frame still draws: the shadow left by the last image, nothing else.
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    frame->m_ObjList.AddTail(NewItem(o.get(), 0, 0));
    DibPtr canvas = Filled32(8, 8, 0xFFFFFFFF);
    frame->DrawZoomed(canvas.get(), POINT{0, 0}, 1);
    DibPtr snapshot(frame->RenderToDib(nullptr, 8, 8));
    EXPECT_NE(snapshot, nullptr);
    EXPECT_FALSE(frame->GetFirstItem()->HitTest(POINT{1, 1}));
}

TEST(DrawableContent, ElementsAndOutlinesGoWithTheirLastHolder) {
    bool outlineGone = false;
    CShapeElement* shape = NewBoxShape(0, 0, 0, 0, new ProbeOutline(&outlineGone));
    auto* outline = static_cast<ProbeOutline*>(shape->GetPathGear());
    outline->m_dWidth = 3;
    outline->m_dHeight = 3;
    bool objectGone = false;
    auto* object = new ProbeObject(&objectGone);
    object->m_nKind = CDibObject::kShape;
    object->SetContent(shape);
    object->SetBitmap(shape->Render());
    Ref<CObjItem> item = Hold(NewItem(object, 0, 0));
    Ref<CObjItem> copy = Hold(new CObjItem(*item));
    Ref<CPathGear> undoOutline = Hold<CPathGear>(outline);

    item.reset();
    EXPECT_FALSE(objectGone);
    copy.reset();
    EXPECT_TRUE(objectGone);
    EXPECT_FALSE(outlineGone); // still held by the undo reference
    EXPECT_EQ(outline->GetRefCount(), 1);
    undoOutline.reset();
    EXPECT_TRUE(outlineGone);
}

TEST(DrawableContent, MakeImageElementsGivesContentLessDrawablesAnImageElement) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    CDibObject* bare = NewSolidObject(3, 2, 0xFF336699);
    bare->m_strName = "imported";
    BITMAPINFOHEADER* image = bare->GetBitmap();
    frame->m_ObjList.AddTail(NewItem(bare, 7, 9));
    CDibObject* shaped = new CDibObject(CDibObject::kShape);
    CShapeElement* shape = NewBoxShape(0, 0, 2, 2);
    shaped->SetContent(shape);
    shaped->SetBitmap(shape->Render());
    shaped->m_strName = "keep";
    frame->m_ObjList.AddTail(NewItem(shaped, 0, 0));
    frame->m_ObjList.AddTail(new CObjItem);

    const int next = AfxGetApp()->m_nImageNameCounter;
    frame->MakeImageElements();
    auto* element = dynamic_cast<CImageElement*>(bare->GetContent());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetRefCount(), 1);
    EXPECT_EQ(element->GetImage(), image); // one block, the element's
    EXPECT_EQ(bare->GetBitmap(), image);
    EXPECT_TRUE(bare->IsImageShared());
    EXPECT_EQ(element->GetFrame().m_dOriginX, 7.0);
    EXPECT_EQ(element->GetFrame().m_dOriginY, 9.0);
    EXPECT_EQ(bare->m_nKind, CDibObject::kImage);
    EXPECT_EQ(bare->m_strName, "Image - " + std::to_string(next));
    EXPECT_EQ(shaped->GetContent(), shape);
    EXPECT_EQ(shaped->m_strName, "keep");
    // The item renders as before from its element, and duplicating works on it.
    EXPECT_EQ(element->Render(), image);
    Ref<CAnimFrame> copy = Hold(frame->Duplicate());
    EXPECT_NE(copy->GetFirstItem()->GetObject()->GetBitmap(), image);
}

} // namespace
