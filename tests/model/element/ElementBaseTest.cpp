// The content element base: rotation keeping, the element transform and everything that is
// forwarded to the outline, with and without one.
#include "model/element/ElementBase.h"
#include "model/element/RecordingCanvas.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PolygonPathGear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Elements are reference counted, so the holder gives back its reference instead of deleting; the
// element goes only when the last reference does.
struct ElementDeleter {
    void operator()(CElementBase* e) const { e->Release(); }
};
using ElementPtr = std::unique_ptr<CElementBase, ElementDeleter>;

// A new element starts without a reference. The AddRef here is the one ElementDeleter gives back,
// so the two have to stay paired.
ElementPtr NewElement() {
    auto* e = new CElementBase;
    e->AddRef();
    return ElementPtr(e);
}

// The 100 x 50 rectangle at (10, 20).
CShapePathGear* RectGear100x50() {
    // The outline comes back with no reference taken: the element it is set on, or the caller, has
    // to take the first one.
    CShapePathGear* gear = CreateShapePathGear(PathGearType::Rectangle, 100, 50);
    gear->m_dLeft = 10;
    gear->m_dTop = 20;
    return gear;
}

// Bounds of the outline placed by the element matrix.
std::vector<double> PlacedBounds(const CElementBase& e) {
    // AddToPath yields the outline in its own coordinates, without scale or rotation; the matrix
    // then adds both. The result is the upright box around the turned outline, as left, top,
    // right, bottom.
    QelVecLib::CQelPathStorage path;
    e.AddToPath(path);
    path.transform_all_paths(e.GetElementMatrix());
    double b[4];
    GetPathBounds(path, b);
    return {b[0], b[1], b[2], b[3]};
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    // A size mismatch has to end the helper here, because the loop indexes want by the size of
    // got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

TEST(ElementBase, Defaults) {
    ElementPtr e = NewElement();
    EXPECT_EQ(e->m_dScaleX, 1.0);
    EXPECT_EQ(e->m_dScaleY, 1.0);
    EXPECT_EQ(e->m_dRotation, 0.0);
    EXPECT_EQ(e->GetTexture(), nullptr);
    EXPECT_EQ(e->m_nBevelOn, 1);
    EXPECT_EQ(e->m_nBevelAzimuth, 45);
    EXPECT_EQ(e->m_nBevelElevation, 45);
    EXPECT_EQ(e->m_nBevelWidth, 5);
    EXPECT_EQ(e->GetPathGear(), nullptr);
    EXPECT_EQ(e->Render(), nullptr);
    // Starting from 1 shows that the zeros are written by the call and not left over.
    double w = 1, h = 1;
    e->GetDisplaySize(&w, &h);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
}

TEST(ElementBase, SetRotationKeepsZeroTo360) {
    // Both ends of the range can occur: 0 and negative full turns give 0, while positive full
    // turns give 360. Other angles wrap, so 725 - 720 = 5 and -30 + 360 = 330.
    const double cases[][2] = {{-30, 330}, {725, 5},  {360, 360}, {720, 360},
                               {0, 0},     {-360, 0}, {-720, 0},  {359.5, 359.5}};
    ElementPtr e = NewElement();
    for (const auto& c : cases) {
        e->SetRotation(c[0]);
        EXPECT_DOUBLE_EQ(e->m_dRotation, c[1]) << c[0];
    }
    // Values from a damaged file land in range at once, and non-finite ones become 0.
    for (double far : {1e300, -1e17, 3601.0}) {
        // Taking off 360 at a time would never end for 1e300, since subtracting 360 from a double
        // that large leaves it unchanged.
        e->SetRotation(far);
        EXPECT_GE(e->m_dRotation, 0.0) << far;
        EXPECT_LE(e->m_dRotation, 360.0) << far;
    }
    for (double bad : {INFINITY, -INFINITY, NAN}) {
        e->SetRotation(bad);
        EXPECT_EQ(e->m_dRotation, 0.0);
    }
}

TEST(ElementBase, RotateToPoint) {
    ElementPtr e = NewElement();
    e->SetPathGear(RectGear100x50());
    e->m_dScaleX = 2; // scaled bounds (10, 20)-(210, 70), centre (110, 45)
    // Angles run counter-clockwise on screen from the right, with y pointing down. (60, -5) lies
    // 50 left of and 50 above the centre, hence 135. A point practically on the centre counts as
    // straight above and gives 90.
    const double cases[][3] = {
        {110, 0, 90},         {110, 100, 270}, {300, 45, 0},   {60, -5, 135},
        {110 + 1e-9, 45, 90}, {10, 45, 180},   {160, 95, 315},
    };
    for (const auto& c : cases) {
        // The element keeps the angle of the case before, which must not matter: turning leaves
        // the centre, and so the next angle, as it was.
        e->RotateToPoint(c[0], c[1]);
        EXPECT_NEAR(e->m_dRotation, c[2], 1e-9) << c[0] << "," << c[1];
    }
}

TEST(ElementBase, TransformScalesAboutCornerAndTurnsAboutCentre) {
    ElementPtr e = NewElement();
    e->SetPathGear(RectGear100x50());
    e->m_dScaleX = 2;
    // The top-left corner is the fixed point of the scale: left stays 10 and right becomes 10 + 2
    // * 100 = 210.
    ExpectNear(PlacedBounds(*e), {10, 20, 210, 70});
    POINT origin;
    e->GetRenderOrigin(&origin);
    EXPECT_EQ(origin.x, 10);
    EXPECT_EQ(origin.y, 20);
    double sb[4];
    e->GetScaledBounds(sb);
    ExpectNear({sb[0], sb[1], sb[2], sb[3]}, {10, 20, 210, 70});

    // A quarter turn keeps the centre (110, 45) and turns counter-clockwise on screen: the
    // top-left corner comes to the bottom-left.
    e->SetRotation(90);
    // The scaled box reaches 100 across and 25 down from its centre. Turned, these swap: 110 -/+
    // 25 gives 85 and 135, 45 -/+ 100 gives -55 and 145.
    ExpectNear(PlacedBounds(*e), {85, -55, 135, 145});
    // Bounds alone can't tell a left turn from a right one, so one corner is followed. Its offset
    // (-100, -25) from the centre becomes (-25, 100), which is (85, 145).
    double x = 10, y = 20;
    e->GetElementMatrix().transform(&x, &y);
    EXPECT_NEAR(x, 85, 1e-9);
    EXPECT_NEAR(y, 145, 1e-9);
    // The render origin is the top-left of the turned box, not the place the outline's own corner
    // went to.
    e->GetRenderOrigin(&origin);
    EXPECT_EQ(origin.x, 85);
    EXPECT_EQ(origin.y, -55);
    e->GetScaledBounds(sb); // rotation not applied
    ExpectNear({sb[0], sb[1], sb[2], sb[3]}, {10, 20, 210, 70});
}

// The handles sit where the element matrix puts the box's handle points.
TEST(ElementBase, HandlesFollowTheElementMatrix) {
    ElementPtr e = NewElement();
    e->SetPathGear(RectGear100x50());
    // Unequal scales with a skew angle make the order matter: scaling after turning would put the
    // handles elsewhere than turning after scaling.
    e->m_dScaleX = 1.5;
    e->m_dScaleY = 0.5;
    e->SetRotation(30);
    // Has to stop the test on failure, as the arrays below hold exactly eight points.
    ASSERT_EQ(e->GetHandleCount(), 8);
    double xs[8], ys[8];
    e->GetHandlePoints(xs, ys);
    // Handles run clockwise from the top-left corner, so corners have even indexes and side
    // middles odd ones. The points are those of the unscaled box, because the matrix brings in the
    // scale.
    const double box[8][2] = {{10, 20},  {60, 20}, {110, 20}, {110, 45},
                              {110, 70}, {60, 70}, {10, 70},  {10, 45}};
    const QelVecLib::CQelTransMatrix m = e->GetElementMatrix();
    for (int i = 0; i < 8; ++i) {
        double x = box[i][0], y = box[i][1];
        m.transform(&x, &y);
        EXPECT_NEAR(xs[i], x, 1e-9) << i;
        EXPECT_NEAR(ys[i], y, 1e-9) << i;
    }
}

TEST(ElementBase, SetHandleAndMoveGoThroughTheOutline) {
    ElementPtr e = NewElement();
    // The element's reference keeps the polygon alive, so this plain pointer may be used as long
    // as e holds it.
    auto* polygon = new CPolygonPathGear;
    const double pts[] = {0, 0, 10, 0, 10, 10};
    polygon->SetPoints(pts, 3);
    e->SetPathGear(polygon);
    // Dragging the bottom-right handle of the unrotated 10 x 10 box to (30, 20) doubles its
    // width and height: a polygon writes that into the element's scale.
    double x = 30, y = 20;
    // The top-left corner (0, 0) stays put, so the new scales are 30 / 10 = 3 across and 20 / 10 =
    // 2 down.
    e->SetHandle(4, &x, &y);
    EXPECT_NEAR(e->m_dScaleX, 3.0, 1e-9);
    EXPECT_NEAR(e->m_dScaleY, 2.0, 1e-9);

    const POINT delta = {5, -2};
    // The move goes to the outline undivided by the scale: with a scale of 3 across, the left edge
    // still moves by the full 5.
    e->MoveBy(&delta);
    double b[4];
    polygon->GetBounds(b);
    EXPECT_NEAR(b[0], 5, 1e-9);
    EXPECT_NEAR(b[1], -2, 1e-9);
}

TEST(ElementBase, DrawTransformedOutlineZoomsOffsetsAndRounds) {
    ElementPtr e = NewElement();
    CShapePathGear* rect = RectGear100x50();
    rect->m_dLeft = 10.3; // 25.6 after zoom and offset: rounds up
    e->SetPathGear(rect);
    CRecordingCanvas dc;
    // The zoom comes before the offset: 10.3 * 2 + 5 = 25.6 across and 20 * 0.5 + 7 = 17 down.
    // Adding the offset first would give 30.6 across.
    e->DrawTransformedOutline(&dc, 2.0, 0.5, POINT{5, 7});
    using C = CRecordingCanvas::Call;
    // The rectangle's figure runs (l, t), (l, b), (r, b), (r, t), (l, t); the close entry is not
    // drawn.
    const std::vector<C> want = {
        {'M', 26, 17}, {'L', 26, 42}, {'L', 226, 42}, {'L', 226, 17}, {'L', 26, 17}};
    EXPECT_EQ(dc.calls, want);
}

TEST(ElementBase, WithoutOutline) {
    ElementPtr e = NewElement();
    EXPECT_EQ(e->GetHandleCount(), 0);
    // Filled with ones, as the element has to write zeros and not just leave the array alone.
    double b[4] = {1, 1, 1, 1};
    e->GetScaledBounds(b);
    EXPECT_EQ(std::vector<double>(b, b + 4), std::vector<double>(4, 0.0));
    POINT origin = {3, 3};
    e->GetRenderOrigin(&origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    const POINT delta = {4, 4};
    // From here on each call would reach the outline if there were one; without it they must
    // return quietly and change nothing.
    e->MoveBy(&delta);
    double x = 1, y = 1;
    e->SetHandle(0, &x, &y);
    EXPECT_EQ(e->m_dScaleX, 1.0);
    double xs[8] = {}, ys[8] = {};
    e->GetHandlePoints(xs, ys);
    CRecordingCanvas dc;
    e->DrawTransformedOutline(&dc, 1, 1, POINT{0, 0});
    EXPECT_TRUE(dc.calls.empty());
    QelVecLib::CQelPathStorage path;
    e->AddToPath(path);
    EXPECT_EQ(path.total_vertices(), 0u);
    e->RotateToPoint(0, -10); // centre (0, 0): straight above
    EXPECT_EQ(e->m_dRotation, 90.0);
}

TEST(ElementBase, CopyBaseCloneAndReferences) {
    CImageSource* texture = new CResImageSource(210);
    // The test's own references keep the texture and the outline alive past the elements, so that
    // their counts can still be read at the end.
    texture->AddRef();
    CPathGear* gear = RectGear100x50();
    gear->AddRef();
    {
        ElementPtr a = NewElement();
        a->m_dScaleX = 2;
        a->m_dScaleY = 3;
        a->m_dRotation = 45;
        a->SetTexture(texture);
        // Setting the same object again must neither add a reference nor drop the last one on the
        // way. The count stays at 2: the test's and the element's.
        a->SetTexture(texture);
        a->m_nBevelOn = 0;
        a->m_nBevelAzimuth = 100;
        a->m_nBevelElevation = 30;
        a->m_nBevelWidth = 8;
        a->SetPathGear(gear);
        a->SetPathGear(gear);
        EXPECT_EQ(texture->GetRefCount(), 2);
        EXPECT_EQ(gear->GetRefCount(), 2);

        ElementPtr clone(a->Clone());
        EXPECT_EQ(clone->GetRefCount(), 0);
        // The clone arrives with a count of 0, while its holder will release once, so the
        // reference has to be taken here.
        clone->AddRef();
        EXPECT_EQ(clone->m_dScaleX, 2);
        EXPECT_EQ(clone->m_dScaleY, 3);
        EXPECT_EQ(clone->m_dRotation, 45);
        EXPECT_EQ(clone->GetTexture(), texture);
        EXPECT_EQ(clone->m_nBevelOn, 0);
        EXPECT_EQ(clone->m_nBevelAzimuth, 100);
        EXPECT_EQ(clone->m_nBevelElevation, 30);
        EXPECT_EQ(clone->m_nBevelWidth, 8);
        // A base clone shares the texture but takes no outline. That makes three texture
        // references: the test's, a's and the clone's.
        EXPECT_EQ(clone->GetPathGear(), nullptr);
        EXPECT_EQ(texture->GetRefCount(), 3);

        ElementPtr b = NewElement();
        // Only the angle is taken over; the scale of b stays 1 although that of a is 2.
        b->CopyRotation(a.get());
        EXPECT_EQ(b->m_dRotation, 45);
        EXPECT_EQ(b->m_dScaleX, 1);
    }
    // Every element released its texture and outline.
    EXPECT_EQ(texture->GetRefCount(), 1);
    EXPECT_EQ(gear->GetRefCount(), 1);
    texture->Release();
    gear->Release();
}

} // namespace
