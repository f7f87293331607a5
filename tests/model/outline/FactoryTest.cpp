/*
 * Checks how outline objects are made from a stored type, a tool number or a shape kind, and how
 * they are then copied and freed. The factory functions hand out raw pointers, null for a number
 * they do not know. The type and clone tests show that a new object starts with a reference count
 * of 0, so the caller either deletes it directly or takes references and lets the last Release
 * free it.
 */
#include "model/outline/PathGearFactory.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// Deletes without looking at the reference count, which suits objects that the test alone owns,
// even after an AddRef.
struct Release {
    void operator()(CPathGear* p) const { delete p; }
};
using GearPtr = std::unique_ptr<CPathGear, Release>;

} // namespace

TEST(PathGearFactory, ByTypeMakesEveryStoredKindAndRefusesTheRest) {
    for (int type : {0, 1, 9, 17, 900, 901, 902, 1000, 1001, 1023, 2047, 3046}) {
        GearPtr g(CreatePathGearByType(type));
        ASSERT_NE(g, nullptr) << type;
        EXPECT_EQ(g->GetType(), type);
        EXPECT_EQ(g->GetRefCount(), 0);
    }
    // 1002 (image frame) is never stored as an outline record of its own.
    for (int type : {-1, 18, 899, 903, 999, 1002, 3047, 100000})
        EXPECT_EQ(CreatePathGearByType(type), nullptr) << type;
}

TEST(PathGearFactory, ForToolMapsLineCurvesAndPresetKinds) {
    // Tools 8 to 10 map to types 900 to 902, and from 11 on the type is the tool minus 11: 25
    // gives 14.
    const struct {
        int tool;
        int type;
    } cases[] = {{8, 900}, {9, 901}, {10, 902}, {11, 0}, {12, 1}, {25, 14}, {28, 17}};
    for (const auto& c : cases) {
        GearPtr g(CreatePathGearForTool(c.tool));
        ASSERT_NE(g, nullptr) << c.tool;
        EXPECT_EQ(g->GetType(), c.type) << c.tool;
    }
    // The smallest int is included because subtracting an offset from it before the range check
    // would overflow.
    for (int tool : {-2147483647 - 1, 0, 7, 29, 900})
        EXPECT_EQ(CreatePathGearForTool(tool), nullptr) << tool;
}

TEST(PathGearFactory, ShapeFactoryTakesTheSizeAndTheKindsDefaults) {
    EXPECT_EQ(CreateShapePathGear(18, 10, 10), nullptr);
    EXPECT_EQ(CreateShapePathGear(-1, 10, 10), nullptr);

    std::unique_ptr<CShapePathGear> round(CreateShapePathGear(1, 120, 40));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->m_dWidth, 120);
    EXPECT_EQ(round->m_dHeight, 40);
    // The cast to a reference throws if the factory made another class, so this line checks the
    // class as well as the default.
    EXPECT_EQ(dynamic_cast<CRoundRectPathGear&>(*round).m_dRoundness, 20.0);

    std::unique_ptr<CShapePathGear> pill(CreateShapePathGear(11, 1, 1));
    EXPECT_EQ(dynamic_cast<CPillPathGear&>(*pill).m_dRoundness, 50.0);

    std::unique_ptr<CShapePathGear> gear(CreateShapePathGear(17, 1, 1));
    const auto& g = dynamic_cast<CGearPathGear&>(*gear);
    EXPECT_EQ(g.m_dInnerSize, 0.625);
    EXPECT_EQ(g.m_nAngle, 45);
    EXPECT_EQ(g.m_nSides, 21);
    EXPECT_EQ(g.m_nHoleSides, 15);
    EXPECT_EQ(g.m_dHoleSize, 0.3125);
}

TEST(PathGearFactory, CloneIsTheSameClassWithItsOwnCountAndEqualRecord) {
    for (int type : {1, 10, 17, 900, 902, 1000}) {
        GearPtr g(CreatePathGearByType(type));
        // Raises the source count to 1, so a clone that copied the count would be caught below.
        g->AddRef();
        CMemFile a;
        g->Save(a);
        GearPtr c(g->Clone());
        EXPECT_EQ(typeid(*c), typeid(*g));
        EXPECT_EQ(c->GetRefCount(), 0);
        CMemFile b;
        c->Save(b);
        EXPECT_EQ(a.Data(), b.Data()) << type;
    }
}

TEST(PathGearFactory, ReleaseOfTheLastReferenceDeletes) {
    // A raw pointer on purpose: the last Release deletes the object, and a smart pointer would
    // delete it again.
    CPathGear* g = CreatePathGearByType(1000);
    g->AddRef();
    g->AddRef();
    EXPECT_EQ(g->Release(), 1);
    EXPECT_EQ(g->Release(), 0); // freed here; the sanitizers report a leak otherwise
}
