// Symbol outlines: the glyph of the id's slot and code, its record with the trailing stop
// entry, clones that keep the glyph, handles and bounds.
#include "OutlineTestUtil.h"

#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"

#include "model/outline/OutlineGeometry.h"
#include "model/outline/SymbolPathGear.h"
#include "model/text/SymbolFonts.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Both symbol faces served by the test's symbol font (height 48: 0.048 pixel per unit, so the
// square is 24 pixels, the ring 19.2).
class SymbolGear : public ::testing::Test {
protected:
    // Members are built before the constructor body and destroyed after the destructor body. Both
    // faces are therefore in place when the slots are filled, and the slots are emptied before the
    // faces go away.
    CPrivateFontScope m_web{testfont::SymbolFont("Webdings")};
    CPrivateFontScope m_wing{testfont::SymbolFont("Wingdings")};

    SymbolGear() {
        // The predicate answers yes to any name, so the choice of fonts does not depend on what
        // the machine has installed.
        AppSymbolFonts() = CreateSymbolFonts([](const char*) { return true; });
    }
    // The slot table is shared by the whole process; without this reset, later tests would see
    // fonts made from faces that no longer exist.
    ~SymbolGear() override { AppSymbolFonts() = SymbolFontSlots(); }

    static constexpr int kSquare = PathGearType::FirstSymbol + 0x41;
    static constexpr int kRing = PathGearType::SecondSymbolFont + 0x42;
};

// The bounds come as left, top, right, bottom, so entries 0 and 2 give the width.
double Width(const CPathGear& g) {
    double b[4];
    g.GetBounds(b);
    return b[2] - b[0];
}

} // namespace

TEST(SymbolCodes, SlotAndCodeOfAnId) {
    struct SCase {
        int id;
        int slot;
        UINT code;
    };
    // The code is 0xF000 plus the distance from the slot's first id: 1056 - 1023 = 33 = 0x21,
    // hence 0xF021. Ids 2046 and 2047 are neighbours on either side of the slot border, and 3046 -
    // 2047 = 999 = 0x3E7.
    const SCase cases[] = {{1023, 0, 0xF000}, {1056, 0, 0xF021}, {2046, 0, 0xF3FF},
                           {2047, 1, 0xF000}, {2080, 1, 0xF021}, {3046, 1, 0xF3E7}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CSymbolPathGear::FontSlotOf(c.id), c.slot);
        EXPECT_EQ(CSymbolPathGear::CharacterCodeOf(c.id), c.code);
    }
}

TEST_F(SymbolGear, GlyphOfEachSlotAtTheOrigin) {
    CSymbolPathGear square(kSquare);
    EXPECT_EQ(square.GetType(), kSquare);
    EXPECT_FALSE(square.IsEmpty());
    EXPECT_EQ(square.GetHandleCount(), 8);
    double glyph[4];
    // This measures the stored glyph path itself, which starts at (0, 0) whatever the origin
    // fields hold. At 0.048 pixel per unit, 24 pixels are 500 font units.
    GetPathBounds(square.GetGlyphPath(), glyph);
    EXPECT_DOUBLE_EQ(glyph[0], 0);
    EXPECT_DOUBLE_EQ(glyph[1], 0);
    EXPECT_DOUBLE_EQ(glyph[2], 24);
    EXPECT_DOUBLE_EQ(glyph[3], 24);

    CSymbolPathGear ring(kRing);
    EXPECT_NEAR(Width(ring), 19.2, 1e-9);
    // The ring is made of an outer and an inner contour, so losing the hole would leave one
    // figure.
    EXPECT_EQ(ReadFigures(PathOf(ring)).size(), 2u);

    // A code the font maps to its blank glyph gives an empty outline without handles.
    CSymbolPathGear blank(PathGearType::FirstSymbol + 0x20);
    EXPECT_TRUE(blank.IsEmpty());
    EXPECT_EQ(blank.GetHandleCount(), 0);
}

TEST_F(SymbolGear, ACodeTheFontLacksGivesNoOutline) {
    // Not its missing-glyph box: nothing is made of a symbol the font does not have.
    CSymbolPathGear absent(PathGearType::FirstSymbol + 0x5A);
    EXPECT_TRUE(absent.IsEmpty());
    EXPECT_EQ(absent.GetHandleCount(), 0);
}

TEST_F(SymbolGear, EmptySlotGivesAnEmptyGlyph) {
    // Only the second slot is emptied, the one kRing takes its glyph from, and this happens before
    // the outline is constructed.
    AppSymbolFonts()[1].reset();
    CSymbolPathGear missing(kRing);
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.GetHandleCount(), 0);
    double b[4];
    missing.GetBounds(b);
    EXPECT_EQ(b[2] - b[0], 0);
}

TEST_F(SymbolGear, CloneKeepsTheGlyphWithoutItsFont) {
    CSymbolPathGear square(kSquare);
    square.m_dOriginX = 7;
    square.m_dOriginY = -2;
    // With the slots empty, the clone cannot fetch the glyph again and has to copy the path from
    // its source.
    AppSymbolFonts() = SymbolFontSlots();
    std::unique_ptr<CPathGear> clone(square.Clone());
    EXPECT_EQ(clone->GetType(), kSquare);
    EXPECT_FALSE(clone->IsEmpty());
    // Equal records mean equal id, origin and glyph vertices in one comparison.
    EXPECT_EQ(SaveBytes(*clone), SaveBytes(square));
}

TEST_F(SymbolGear, RecordEndsWithAStopAndRoundTrips) {
    CSymbolPathGear square(kSquare);
    square.m_dOriginX = 3.5;
    square.m_dOriginY = 9;
    const unsigned vertices = square.GetGlyphPath().total_vertices();
    const std::vector<BYTE> bytes = SaveBytes(square);
    // The id takes 4 bytes, the origin 16 and the entry count 4. Each entry is 20 bytes, a 32-bit
    // command and two doubles, and there is one more entry than the glyph has vertices.
    ASSERT_EQ(bytes.size(), 4 + 16 + 4 + 20 * (vertices + 1));
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[0]), kSquare);
    EXPECT_EQ(DecodeLE<double>(&bytes[4]), 3.5);
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[20]), vertices + 1);
    // The last two entries start 20 and 40 bytes before the end. Within an entry the command is at
    // 0, x at 4 and y at 12; the stop has command 0 and repeats the position of the vertex before
    // it.
    const size_t last = bytes.size() - 20, before = last - 20;
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[last]), 0u);
    EXPECT_EQ(DecodeLE<double>(&bytes[last + 4]), DecodeLE<double>(&bytes[before + 4]));
    EXPECT_EQ(DecodeLE<double>(&bytes[last + 12]), DecodeLE<double>(&bytes[before + 12]));

    // Loaded, the stop entry stays in the glyph; saved again, the record is the same.
    CMemFile body = RecordBody(bytes, bytes.size());
    AppSymbolFonts() = SymbolFontSlots(); // a glyph read from a file needs no font
    CSymbolPathGear loaded(kSquare);
    ASSERT_TRUE(loaded.Load(body));
    // The loaded path holds one entry more than the original, yet saving must not append a second
    // stop, or the record would grow with each round trip.
    EXPECT_EQ(loaded.GetGlyphPath().total_vertices(), vertices + 1);
    EXPECT_EQ(SaveBytes(loaded), bytes);
    EXPECT_EQ(loaded.m_dOriginX, 3.5);
    // The stop is not handed on: an outline appended after it still counts.
    QelVecLib::CQelPathStorage path;
    // A reader of the path ends at the first stop command, so a stop copied here would hide the
    // figure added next.
    loaded.AddToPath(path);
    path.move_to(100, 100);
    path.line_to(200, 100);
    path.line_to(200, 200);
    unsigned stops = 0;
    for (unsigned i = 0; i < path.total_vertices(); ++i)
        stops += agg::is_stop(path.command(i));
    EXPECT_EQ(stops, 0u);
    // One figure is the square, the other the open line appended after it.
    EXPECT_EQ(ReadFigures(path).size(), 2u);

    // An empty glyph writes the stop entry alone, at (0, 0).
    CSymbolPathGear empty(PathGearType::FirstSymbol);
    const std::vector<BYTE> lone = SaveBytes(empty);
    ASSERT_EQ(lone.size(), 4u + 16 + 4 + 20);
    // The count at offset 20 includes the stop, so even an empty glyph reports 1. Offset 28 is the
    // x of that entry, after its command at 24.
    EXPECT_EQ(DecodeLE<uint32_t>(&lone[20]), 1u);
    EXPECT_EQ(DecodeLE<double>(&lone[28]), 0);
}

TEST_F(SymbolGear, MalformedRecordsFailAndKeepTheSymbol) {
    CSymbolPathGear square(kSquare);
    const std::vector<BYTE> bytes = SaveBytes(square);
    // Load expects the record without its 4-byte type id, so offsets into these bodies are 4 lower
    // than in the saved bytes.
    const auto body = [&](std::vector<BYTE> b) {
        return std::vector<BYTE>(b.begin() + 4, b.end());
    };
    std::vector<std::vector<BYTE>> bad;
    // The body holds the origin in bytes 0 to 15, the count in 16 to 19 and entries from 20 on.
    // The cuts fall before everything, inside the origin, one byte short of the count's end,
    // inside the first entry and one byte short of the full body.
    for (size_t cut : {size_t(0), size_t(10), size_t(19), size_t(30), bytes.size() - 5})
        bad.emplace_back(bytes.begin() + 4, bytes.begin() + 4 + std::min(cut, bytes.size() - 4));
    std::vector<BYTE> count = body(bytes);
    // The largest count claims far more entries than the bytes that follow could hold.
    EncodeLE<uint32_t>(0xFFFFFFFF, &count[16]);
    bad.push_back(count);
    std::vector<BYTE> nan = body(bytes);
    // Byte 20 starts the first entry and its x follows the 4-byte command, so this makes one
    // coordinate infinite.
    EncodeLE<double>(std::numeric_limits<double>::infinity(), &nan[20 + 4]);
    bad.push_back(nan);
    for (const auto& b : bad) {
        CMemFile file(b);
        CSymbolPathGear target(kSquare);
        target.m_dOriginX = 1;
        EXPECT_FALSE(target.Load(file));
        // Several bad bodies contain a complete origin, so the old value survives only if Load
        // stores nothing until the whole record has been accepted.
        EXPECT_EQ(target.m_dOriginX, 1);
        // The target's origin differs from the saved one, so only the sizes are compared; they
        // match when the glyph kept its number of vertices.
        EXPECT_EQ(SaveBytes(target).size(), bytes.size());
    }
}

TEST_F(SymbolGear, HandlesBoundsAndMoves) {
    CSymbolPathGear square(kSquare);
    square.m_dOriginX = 10;
    square.m_dOriginY = 20;
    double b[4];
    square.GetBounds(b);
    EXPECT_DOUBLE_EQ(b[2], 34);
    EXPECT_DOUBLE_EQ(b[3], 44);
    double sx = 2, sy = 1, angle = 0, xs[8], ys[8];
    // The scale belongs to the caller and applies to the 24-pixel glyph from its origin: handle 4
    // lands at x = 10 + 24 x 2 = 58 and y = 20 + 24 x 1 = 44, while handle 0 stays at the origin.
    square.GetHandlePoints(&sx, &sy, &angle, xs, ys);
    EXPECT_DOUBLE_EQ(xs[0], 10);
    EXPECT_DOUBLE_EQ(xs[4], 10 + 48);
    EXPECT_DOUBLE_EQ(ys[4], 44);
    // Bottom-right handle to three times the glyph's width and height.
    const double x = 10 + 72, y = 20 + 72;
    // The pointers for scale are written back: 72 / 24 = 3 on both axes. The opposite corner does
    // not move, so the origin stays at 10.
    square.SetHandle(4, &sx, &sy, &angle, &x, &y);
    EXPECT_DOUBLE_EQ(sx, 3);
    EXPECT_DOUBLE_EQ(sy, 3);
    EXPECT_DOUBLE_EQ(square.m_dOriginX, 10);
    POINT delta{5, -5};
    square.MoveBy(&delta);
    EXPECT_DOUBLE_EQ(square.m_dOriginY, 15);
    CSymbolPathGear other(kRing);
    // The target was made from another slot, and the copy still takes over the moved origin, 10 +
    // 5 = 15.
    other.CopyFrom(square);
    EXPECT_DOUBLE_EQ(other.m_dOriginX, 15);
    EXPECT_TRUE(square.IsClosed());
}

TEST(SymbolGearStandIn, SymbolsDrawWithoutTheOriginalFonts) {
    if (!IsSymbolStandInAvailable())
        GTEST_SKIP() << "the stand-in symbol font is not installed";
    // This test has no fixture, so it fills the shared slots itself and has to empty them again at
    // the end. The expectations in the loop do not return early, so that last step is reached when
    // they fail.
    AppSymbolFonts() = CreateSymbolFonts();
    for (int id : {PathGearType::FirstSymbol + 0x41, PathGearType::SecondSymbolFont + 0x41}) {
        CSymbolPathGear symbol(id);
        EXPECT_FALSE(symbol.IsEmpty()) << id;
        EXPECT_GT(Width(symbol), 10) << id;
    }
    AppSymbolFonts() = SymbolFontSlots();
}
