// Records of every outline kind through memory files: exact layout, round trips, short and
// malformed records.
#include "OutlineTestUtil.h"

#include "model/outline/CurvePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PolygonPathGear.h"
#include "model/outline/RadialShapes.h"
#include "model/outline/RoundShapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// One outline of each record layout with every field set to a distinct value.
std::unique_ptr<CPathGear> Sample(int type) {
    // The casts test for base classes as well as exact types, so several blocks can fill one
    // object. A gear passes the shape, radial and gear casts in turn, and each block adds the
    // fields of its own level.
    std::unique_ptr<CPathGear> g(CreatePathGearByType(type));
    if (auto* s = dynamic_cast<CShapePathGear*>(g.get())) {
        s->m_dLeft = 1.25;
        s->m_dTop = -2.5;
        s->m_dWidth = 300.125;
        s->m_dHeight = 0.1;
    }
    // Each group of fields has its own value, so a record that swaps two of them or skips one
    // shows up in the byte comparison.
    if (auto* r = dynamic_cast<CRoundShapePathGear*>(g.get()))
        r->m_dRoundness = 33.3;
    if (auto* r = dynamic_cast<CRadialShapePathGear*>(g.get())) {
        r->m_dInnerSize = 0.4;
        r->m_nAngle = -30;
        r->m_nSides = 5;
    }
    if (auto* gear = dynamic_cast<CGearPathGear*>(g.get())) {
        gear->m_nHoleSides = 6;
        gear->m_dHoleSize = 0.2;
    }
    // The coordinates count up from 1 to 8 in the order of m_points, and
    // CurveRecordStoresTheEndBeforeTheControls relies on that to work out the double expected at
    // each offset.
    if (auto* c = dynamic_cast<CCurve4PathGear*>(g.get()))
        c->m_points = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
    if (auto* c = dynamic_cast<CCurve3PathGear*>(g.get()))
        c->m_points = {{{1, 2}, {3, 4}, {5.5, -6}}};
    if (auto* l = dynamic_cast<CLinePathGear*>(g.get()))
        l->m_points = {{{-1, 2}, {3e5, 4.75}}};
    if (auto* p = dynamic_cast<CPolygonPathGear*>(g.get())) {
        // Three x, y pairs in a flat array; the count passed to SetPoints is points, not doubles.
        const double xy[] = {0, 0, 10.5, 0, 10, -10};
        p->SetPoints(xy, 3);
    }
    return g;
}

struct SRecordCase {
    int type;
    size_t length;
};
// Lengths include the 4-byte type id. Four doubles make 4 + 32 = 36, a fifth gives 44, and a
// radial shape adds a double and two 32-bit integers to reach 52. The gear's extra integer and
// double bring 64. The polygon has a 4-byte count before its three points: 4 + 4 + 3 x 16 = 56.
const SRecordCase kRecords[] = {{0, 36},   {2, 36},   {10, 36},  {14, 36}, {1, 44},
                                {11, 44},  {15, 52},  {16, 52},  {17, 64}, {900, 36},
                                {901, 52}, {902, 68}, {1000, 56}};

} // namespace

TEST(OutlineRecords, RoundTripKeepsEveryFieldBitForBit) {
    for (const auto& c : kRecords) {
        SCOPED_TRACE(c.type);
        const auto g = Sample(c.type);
        const std::vector<BYTE> saved = SaveBytes(*g);
        // An assertion, because the code below slices the buffer and would work on wrong offsets
        // if the length were off.
        ASSERT_EQ(saved.size(), c.length);
        EXPECT_EQ(DecodeLE<int32_t>(saved.data()), c.type);

        // A record followed by more data: Load reads its own bytes and no further.
        std::vector<BYTE> body(saved.begin() + 4, saved.end());
        body.insert(body.end(), {0xAA, 0xBB, 0xCC});
        CMemFile f(body);
        std::unique_ptr<CPathGear> loaded(CreatePathGearByType(c.type));
        ASSERT_TRUE(loaded->Load(f));
        // The body starts after the type id, so a complete read ends 4 bytes before the record's
        // full length.
        EXPECT_EQ(f.GetPosition(), c.length - 4);
        // Saving the loaded outline again compares every stored field at once, exact in each bit
        // of the doubles, without a separate check for each class.
        EXPECT_EQ(SaveBytes(*loaded), saved);
    }
}

TEST(OutlineRecords, PresetRecordStoresPositionBeforeSize) {
    const auto g = Sample(PathGearType::Gear);
    const std::vector<BYTE> b = SaveBytes(*g);
    const BYTE* p = b.data();
    EXPECT_EQ(DecodeLE<double>(p + 4), 1.25);     // left
    EXPECT_EQ(DecodeLE<double>(p + 12), -2.5);    // top
    EXPECT_EQ(DecodeLE<double>(p + 20), 300.125); // width
    EXPECT_EQ(DecodeLE<double>(p + 28), 0.1);     // height
    EXPECT_EQ(DecodeLE<double>(p + 36), 0.4);     // inner size
    EXPECT_EQ(DecodeLE<int32_t>(p + 44), -30);    // angle
    EXPECT_EQ(DecodeLE<int32_t>(p + 48), 5);      // sides
    EXPECT_EQ(DecodeLE<int32_t>(p + 52), 6);      // hole sides
    EXPECT_EQ(DecodeLE<double>(p + 56), 0.2);     // hole size
}

TEST(OutlineRecords, CurveRecordStoresTheEndBeforeTheControls) {
    // The temporary from Sample lives until the end of the full expression, long enough for
    // SaveBytes to read it.
    const std::vector<BYTE> b = SaveBytes(*Sample(PathGearType::Curve4));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(DecodeLE<double>(b.data() + 4 + 8 * i), i + 1.0);
}

TEST(OutlineRecords, EveryShortRecordFails) {
    for (const auto& c : kRecords) {
        const std::vector<BYTE> saved = SaveBytes(*Sample(c.type));
        // The cut position counts the type id, so end = 4 leaves an empty body and the last round
        // lacks a single byte. For the 64-byte gear that makes 60 cuts.
        for (size_t end = 4; end < saved.size(); ++end) {
            CMemFile f = RecordBody(saved, end);
            std::unique_ptr<CPathGear> g(CreatePathGearByType(c.type));
            EXPECT_FALSE(g->Load(f)) << c.type << " cut at " << end;
            // Even a failed Load must not leave the position beyond the bytes that were there.
            EXPECT_LE(f.GetPosition(), end - 4);
        }
    }
}

TEST(OutlineRecords, NonFiniteDoublesFail) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (const auto& c : kRecords) {
        std::vector<BYTE> saved = SaveBytes(*Sample(c.type));
        // The first double of the record: after the type id, or after the polygon's count.
        const size_t at = c.type == PathGearType::Polygon ? 8 : 4;
        for (double v : bad) {
            // Each bad value overwrites the one before at the same offset, so the rest of the
            // record stays valid and only this double can cause the failure.
            EncodeLE(v, saved.data() + at);
            CMemFile f = RecordBody(saved, saved.size());
            std::unique_ptr<CPathGear> g(CreatePathGearByType(c.type));
            EXPECT_FALSE(g->Load(f)) << c.type;
        }
    }
    // The last double of the gear (hole size) too.
    std::vector<BYTE> gear = SaveBytes(*Sample(PathGearType::Gear));
    // The hole size takes bytes 56 to 63, the last field of the record, so the check has to reach
    // beyond the leading position and size.
    EncodeLE(std::numeric_limits<double>::quiet_NaN(), gear.data() + 56);
    CMemFile f = RecordBody(gear, gear.size());
    EXPECT_FALSE(CGearPathGear().Load(f));
}

TEST(OutlineRecords, SideCountsOutOfRangeLoadAsTheDefaults) {
    // Counts from 1 to 10000 are kept. Zero, negative and larger ones load successfully but become
    // 21 sides or 15 hole sides: 10001 gives 15, while 10000 stays.
    const struct {
        int32_t sides, holeSides;
        int expectSides, expectHole;
    } cases[] = {{0, 0, 21, 15}, {-7, -1, 21, 15}, {2147483647, 10001, 21, 15},
                 {1, 1, 1, 1},   {3, 100, 3, 100}, {10000, 10000, 10000, 10000}};
    for (const auto& c : cases) {
        std::vector<BYTE> saved = SaveBytes(*Sample(PathGearType::Gear));
        EncodeLE(c.sides, saved.data() + 48);
        EncodeLE(c.holeSides, saved.data() + 52);
        CMemFile f = RecordBody(saved, saved.size());
        CGearPathGear g;
        ASSERT_TRUE(g.Load(f));
        EXPECT_EQ(g.m_nSides, c.expectSides) << c.sides;
        EXPECT_EQ(g.m_nHoleSides, c.expectHole) << c.holeSides;
    }
}

TEST(OutlineRecords, PolygonCountMustFitTheRemainingBytes) {
    // Each point needs 16 bytes, so 3 points fit in 48 bytes and not in 40. 268435457 x 16 is 2^32
    // + 16, which a 32-bit product would wrap to 16 and accept within 32 bytes. Zero and negative
    // counts load as an empty polygon.
    const struct {
        int32_t count;
        size_t pointBytes;
        BOOL ok;
        int points;
    } cases[] = {
        {3, 48, TRUE, 3},           {3, 40, FALSE, 0},
        {2147483647, 64, FALSE, 0}, {268435457, 32, FALSE, 0}, // count x 16 just above 2^32
        {0, 16, TRUE, 0},           {-5, 0, TRUE, 0},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> body(4 + c.pointBytes, 0);
        EncodeLE(c.count, body.data());
        CMemFile f(body);
        CPolygonPathGear p;
        EXPECT_EQ(p.Load(f), c.ok) << c.count;
        EXPECT_EQ(p.GetPointCount(), c.points) << c.count;
    }
}

TEST(OutlineRecords, FailedPolygonLoadLeavesNoPoints) {
    CPolygonPathGear p;
    const double xy[] = {1, 1, 2, 2, 3, 1};
    // The polygon starts with points of its own, so the empty result below shows that the failed
    // load dropped them.
    p.SetPoints(xy, 3);
    // The count promises 3 points, or 48 bytes, but only 40 follow.
    std::vector<BYTE> body(4 + 40, 0);
    EncodeLE<int32_t>(3, body.data());
    CMemFile f(body);
    EXPECT_FALSE(p.Load(f));
    EXPECT_EQ(p.GetPointCount(), 0);
    EXPECT_TRUE(p.IsEmpty());
}
