// What the project reader refuses to draw is what an edit must refuse to make: one verdict for
// both, so a file saved after any accepted edit opens again.
#include "ProjectTestUtil.h"

#include "model/element/ShapeElement.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/ElementChunkIO.h"
#include "model/project/ProjectReadStore.h"
#include "platform/FileException.h"

#include <functional>
#include <memory>

namespace {

struct SExtentCase {
    const char* name;
    // The outline comes from a function, so each pass of the loop builds a new one and hands its
    // raw pointer to SetPathGear.
    std::function<CPathGear*()> outline;
    double scale, rotation, stroke;
    bool fits;
};

// The start is fixed at x = -100, so the end is shifted by the same amount and the extent equals
// length: Line(1000) runs from -100 to 900.
CPathGear* Line(double length) {
    auto* line = new CLinePathGear;
    line->Start() = {-100, 20};
    line->End() = {length - 100, 20};
    return line;
}

CPathGear* Box(double w, double h) {
    return CreateShapePathGear(PathGearType::Rectangle, w, h);
}

} // namespace

TEST(ElementExtent, EditsAndTheReaderShareOneVerdict) {
    // Box(100, 50) at scale 20 becomes 2000 x 1000 and fits; at 400 it becomes 40000 x 20000 and
    // does not. Box(4e6, 10) at 1e-5 would draw only 40 wide and is still refused, so a small
    // scale does not excuse an oversized outline.
    const SExtentCase cases[] = {
        {"1000-px line", [] { return Line(1000); }, 1, 0, 1, true},
        {"40000-px line", [] { return Line(40000); }, 1, 0, 1, false},
        {"40000-px line turned upright", [] { return Line(40000); }, 1, 90, 1, false},
        {"32000-px line with a wide stroke", [] { return Line(32000); }, 1, 0, 500, false},
        {"box scaled past the side limit", [] { return Box(100, 50); }, 400, 0, 0, false},
        {"box within the limits", [] { return Box(100, 50); }, 20, 0, 0, true},
        {"box past the area limit", [] { return Box(10000, 10000); }, 1, 0, 0, false},
        {"outline past its own limit, scaled down", [] { return Box(4e6, 10); }, 1e-5, 0, 0, false},
        {"cubic control point far away",
         [] {
             auto* cubic = new CCurve4PathGear;
             // One control point is moved while the rest of the curve keeps its defaults. At scale
             // 1e-3 the point lands at 2000, yet the case must be refused because of its unscaled
             // distance.
             cubic->Control2() = {0, 2e6};
             return cubic;
         },
         1e-3, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeElement element;
        element.SetPathGear(c.outline());
        element.m_dScaleX = element.m_dScaleY = c.scale;
        element.m_dRotation = c.rotation;
        element.m_dStrokeWidth = c.stroke;
        element.m_nBevelOn = 0;
        EXPECT_EQ(CElementChunkIO::FitsReadLimits(element), c.fits);

        CMemFile file(Bytes{}, "test.vtb");
        CProjectReadStore store;
        if (c.fits)
            EXPECT_NO_THROW(CElementChunkIO::CheckRenderExtent(file, element, store));
        else
            ExpectInvalidFile([&] { CElementChunkIO::CheckRenderExtent(file, element, store); });
    }
}
