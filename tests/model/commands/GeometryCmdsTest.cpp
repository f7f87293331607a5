// Geometry commands, made by each outline class for a handle drag: Undo gives back the outline,
// the scale, the image and the item's position of before the drag, Redo those of after.
#include "model/document/DocTestUtil.h"

#include "model/commands/TransformObjCmd.h"
#include "model/element/ShapeElement.h"
#include "model/object/ContentKinds.h"
#include "model/object/ObjectTestUtil.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/PolygonPathGear.h"
#include "model/text/TextContent.h"
#include "model/undo/UndoRefresh.h"

#include <functional>
#include <memory>

namespace {

// Everything a drag can change.
struct SGeometry {
    // Handle positions with x and y in turn, two numbers for each handle in use.
    std::vector<double> handles;
    double scaleX, scaleY;
    int x, y, width, height;
    // Compares the doubles exactly, so Undo has to put back the saved values; computing them again
    // from the handles could miss by a rounding error.
    bool operator==(const SGeometry&) const = default;
};

CElementBase* ContentOf(CObjItem* item) {
    return item->GetObject()->GetContent();
}

// Records outline, scale, position and image size in one value. The arrays have room for 8
// handles, which is the most an outline may report here.
SGeometry Snap(CObjItem* item) {
    CElementBase* element = ContentOf(item);
    double xs[8] = {}, ys[8] = {};
    element->GetHandlePoints(xs, ys);
    SGeometry g{{},
                element->m_dScaleX,
                element->m_dScaleY,
                item->m_nX,
                item->m_nY,
                item->GetObject()->GetWidth(),
                item->GetObject()->GetHeight()};
    for (int i = 0; i < element->GetHandleCount(); ++i) {
        g.handles.push_back(xs[i]);
        g.handles.push_back(ys[i]);
    }
    return g;
}

// The bevel is off and the fill is replaced by a stroke of width 2, since lines and open curves
// show through their stroke.
CShapeElement* StrokedShape(CPathGear* outline) {
    auto* element = new CShapeElement;
    element->SetPathGear(outline);
    element->m_bFilled = 0;
    element->m_dStrokeWidth = 2;
    element->m_nBevelOn = 0;
    return element;
}

CShapeElement* FilledShape(CPathGear* outline) {
    auto* element = new CShapeElement;
    element->SetPathGear(outline);
    element->m_nBevelOn = 0;
    return element;
}

// Overwrites the outline's fixed array from its start without checking the length, so the list
// must not be longer than that array.
template <class T> T* Points(std::initializer_list<SDoublePoint> points) {
    auto* gear = new T;
    std::copy(points.begin(), points.end(), gear->m_points.begin());
    return gear;
}

CPolygonPathGear* Triangle() {
    auto* gear = new CPolygonPathGear;
    // Three corners as x, y pairs; the count passed below is in points, not in numbers.
    const double xy[] = {10, 10, 40, 10, 25, 30};
    gear->SetPoints(xy, 3);
    return gear;
}

// One drag: the content to build, the kind of drawable around it, the number of the handle and the
// place it is dragged to.
struct SCase {
    const char* name;
    std::function<CElementBase*()> make;
    int kind; // of the drawable
    int handle;
    double x, y;
    const char* action; // "Transform Object" or "Resize Object"
};

} // namespace

class GeometryCmdsTest : public DocFixture {};

// Runs the order of a real drag: save the geometry, move the handle, render, place the item, then
// hand the command to the undo list.
TEST_F(GeometryCmdsTest, UndoAndRedoOfAHandleDragForEveryOutlineKind) {
    const SCase cases[] = {
        {"line end",
         [] {
             return StrokedShape(Points<CLinePathGear>({{2, 2}, {30, 12}}));
         },
         1, 1, 40, 30, "Transform Object"},
        {"quadratic control",
         [] {
             return StrokedShape(Points<CCurve3PathGear>({{2, 2}, {30, 2}, {15, 20}}));
         },
         1, 1, 15, 40, "Transform Object"},
        {"cubic start",
         [] {
             return StrokedShape(Points<CCurve4PathGear>({{2, 2}, {30, 2}, {10, 20}, {20, 20}}));
         },
         1, 0, 8, 9, "Transform Object"},
        {"shape corner", [] { return FilledShape(NewBox(5, 5, 20, 10)); }, 1, 4, 40, 30,
         "Resize Object"},
        // The top-left handle moves the polygon's box as well as scaling it.
        {"polygon corner", [] { return FilledShape(Triangle()); }, 1, 0, 2, 4, "Resize Object"},
        {"image corner", [] { return NewImageElement(Filled32(6, 4, 0xFF336699).release(), 3, 2); },
         3, 4, 20, 12, "Resize Object"},
        {"text corner", [] { return FilledShape(new CTextContent); }, 1, 4, 200, 90,
         "Resize Object"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CElementBase* element = c.make();
        auto* object = new CDibObject(c.kind);
        object->SetContent(element);
        Ref<CObjItem> item = Hold(NewItem(object, 0, 0));
        ASSERT_TRUE(RenderItem(item.get()));
        // The item's position follows from the rendered image, so it is placed after the render.
        // The same pair of calls follows the drag.
        PositionItem(item.get());
        const SGeometry before = Snap(item.get());

        // The command has to be made before the handle moves, because it stores the present
        // values. The scales are passed by pointer since they belong to the element, not to the
        // outline.
        CUndoCmd* command = element->GetPathGear()->CreateEditCmd(item.get(), &element->m_dScaleX,
                                                                  &element->m_dScaleY);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetName(), std::string("Undo ") + c.action);
        // SetHandle takes pointers, so it gets copies and the constant case stays as it is.
        double x = c.x, y = c.y;
        element->SetHandle(c.handle, &x, &y);
        ASSERT_TRUE(RenderItem(item.get()));
        PositionItem(item.get());
        const SGeometry after = Snap(item.get());
        // A drag that changed nothing would let the Undo and Redo checks below pass without
        // proving anything.
        ASSERT_NE(after, before);
        doc.m_UndoManager.AddCommand(command);
        // One reference is the test's and one is the command's, which keeps the item alive while
        // the step can still be undone.
        EXPECT_EQ(item->GetRefCount(), 2);

        edit.updates.clear();
        doc.OnEditUndo();
        EXPECT_EQ(Snap(item.get()), before);
        EXPECT_EQ(command->GetName(), std::string("Redo ") + c.action);
        // One Undo gives exactly one update, with no sender.
        EXPECT_EQ(edit.updates, (std::vector<SUpdate>{{nullptr, kHintProperty, nullptr}}));
        doc.OnEditRedo();
        EXPECT_EQ(Snap(item.get()), after);
        EXPECT_EQ(command->GetName(), std::string("Undo ") + c.action);

        doc.m_UndoManager.Clear();
        EXPECT_EQ(item->GetRefCount(), 1);
    }
}

TEST_F(GeometryCmdsTest, AnObjectThatCannotRenderKeepsItsImageButSwapsItsGeometry) {
    // Neither filled nor stroked: the render gives nothing.
    CShapeElement* element = FilledShape(NewBox(5, 5, 20, 10));
    element->m_bFilled = 0;
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(element);
    // The image is set by hand, because this element cannot produce one.
    object->SetBitmap(Filled32(3, 3, 0xFFFFFFFF).release());
    Ref<CObjItem> item = Hold(NewItem(object, 7, 8));
    const BITMAPINFOHEADER* image = object->GetBitmap();

    // The command stays out of the undo list here: the test owns it and calls Undo and Redo
    // directly.
    std::unique_ptr<CUndoCmd> command(element->GetPathGear()->CreateEditCmd(
        item.get(), &element->m_dScaleX, &element->m_dScaleY));
    auto* box = static_cast<CShapePathGear*>(element->GetPathGear());
    // Stands for the drag. The command already holds the width of 20, so Undo exchanges 50 for 20
    // and Redo exchanges them back.
    box->m_dWidth = 50;
    command->Undo();
    EXPECT_EQ(box->m_dWidth, 20.0);
    // Compares pointers: after a failed render the old bitmap must still be in place, neither
    // freed nor replaced.
    EXPECT_EQ(object->GetBitmap(), image);
    command->Redo();
    EXPECT_EQ(box->m_dWidth, 50.0);
    EXPECT_EQ(object->GetBitmap(), image);
}

TEST_F(GeometryCmdsTest, FactoryMakesNoCommandFromTooFewValues) {
    Ref<CObjItem> item = Hold(new CObjItem);
    const double three[] = {1, 2, 3};
    // Three values are too few for a resize, so the factory returns null rather than a command
    // with part of its values missing.
    EXPECT_EQ(CreateGeometryCmd(EGeometryCmd::ResizeObj, item.get(), three), nullptr);
    const double six[] = {1, 2, 3, 4, 5, 6};
    std::unique_ptr<CUndoCmd> command(CreateGeometryCmd(EGeometryCmd::Transform6, item.get(), six));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(static_cast<CTransformObjCmd*>(command.get())->GetSavedValues().size(), 6u);
    // An item without content: Undo changes nothing and does not fail.
    command->Undo();
    // The name turns to Redo even though there was nothing to restore, so Undo and Redo keep
    // alternating.
    EXPECT_EQ(command->GetName(), "Redo Transform Object");
}
