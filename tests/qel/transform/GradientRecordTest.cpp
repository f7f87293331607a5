/*
 * Checks the byte form of a gradient definition: Saving2000 writes it to a memory file and
 * Loading2000 reads it back, each returning the number of bytes, or 0 for a failed load. Rich
 * supplies a record with every part filled, which the tests reread, cut short or damage. A load
 * either replaces the whole definition or leaves it as it was.
 */
#include "qel/transform/QelGradientColorsDefine.h"

#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A definition using every field: table, header, stops away from the ends, midpoints.
CQelGradientColorsDefine Rich() {
    CQelGradientColorsDefine d;
    d.SetSize(4, 3);
    d.SetHeaderValue(0xCAFEF00D);
    d.SetTable({0, 1, 0xFFFF});
    const QelGradientColorStop colors[] = {{3358, 50, 0x0060FF, 2},
                                           {3481, 50, 0x02D916, 2},
                                           {3604, 30, 0xFFFC00, 2},
                                           {3768, 58, 0xFF0000, 9}};
    for (const auto& s : colors)
        d.AddColorStop(s);
    const QelGradientTransparencyStop opacities[] = {{0, 50, 0}, {3440, 70, 100}, {4096, 20, 0}};
    for (const auto& s : opacities)
        d.AddTransparencyStop(s);
    return d;
}

std::vector<BYTE> Saved(const CQelGradientColorsDefine& d) {
    CMemFile f;
    d.Saving2000(f);
    return f.Data();
}

} // namespace

TEST(GradientRecord, RoundTripKeepsEveryFieldAndReadsOnlyItsBytes) {
    const CQelGradientColorsDefine d = Rich();
    CMemFile f;
    const int written = d.Saving2000(f);
    // Tag, version, header value, table length, 3 table words, colour count, 4 stops of 16 bytes,
    // transparency count and 3 stops of 10 bytes: 118 in all.
    EXPECT_EQ(written, 4 + 2 + 4 + 4 + 3 * 2 + 2 + 4 * 16 + 2 + 3 * 10);
    EXPECT_EQ(f.GetLength(), ULONGLONG(written));
    WriteLE<int32_t>(f, 0x5A5A5A5A); // whatever follows in the paint record

    f.SeekToBegin();
    CQelGradientColorsDefine back;
    EXPECT_EQ(back.Loading2000(f), written);
    EXPECT_TRUE(back == d);
    EXPECT_EQ(back.GetColorStop(3).nKind, 9);
    EXPECT_EQ(back.GetTransparencyStop(2).nMidpoint, 20);
    // The marker comes next only if loading stopped exactly at the record's end.
    EXPECT_EQ(ReadLE<int32_t>(f), 0x5A5A5A5A);

    // Stops read in can be edited like any others.
    EXPECT_EQ(back.InsertColorStop({100, 50, 0, 2}), 0);
    EXPECT_EQ(back.GetColorStopCount(), 5);
}

TEST(GradientRecord, LayoutIsFixed) {
    CQelGradientColorsDefine d;
    d.SetSize(1, 1);
    d.SetHeaderValue(0x04030201);
    // Numbers are stored low byte first: 4096 is 0x1000 and becomes 00 10 00 00, and the opacity
    // 0x0102 becomes 02 01.
    d.AddColorStop({4096, 25, 0x00112233, 2});
    d.AddTransparencyStop({1, 99, 0x0102});
    const std::vector<BYTE> expect = {
        'Q',  'G',  'R',  'D', 1,  0,                   // tag, version
        1,    2,    3,    4,                            // header value
        0,    0,    0,    0,                            // table length
        1,    0,                                        // colour stops
        0,    0x10, 0,    0,   25, 0, 0, 0,             // position, midpoint
        0x33, 0x22, 0x11, 0,   2,  0, 0, 0,             // colour, kind
        1,    0,                                        // transparency stops
        1,    0,    0,    0,   99, 0, 0, 0, 0x02, 0x01, // position, midpoint, opacity
    };
    EXPECT_EQ(Saved(d), expect);
}

TEST(GradientRecord, EveryShortReadFailsAndLeavesTheDefinition) {
    const std::vector<BYTE> full = Saved(Rich());
    CQelGradientColorsDefine target;
    target.SetSize(2, 2);
    target.AddColorStop({0, 50, 0x123456, 2});
    const CQelGradientColorsDefine before = target;
    // Tries every cut from 0 bytes to one short of complete. The target holds a stop beforehand,
    // so a load that cleared or filled it before reaching the end would be caught.
    for (size_t n = 0; n < full.size(); ++n) {
        CMemFile f(full.data(), n);
        EXPECT_EQ(target.Loading2000(f), 0) << n << " bytes";
        EXPECT_TRUE(target == before) << n << " bytes";
    }
}

TEST(GradientRecord, MalformedRecordsAreRefused) {
    const std::vector<BYTE> good = Saved(Rich());
    // Offsets in the record of Rich(): table length at 10, colour count at 20, first colour
    // stop at 22, second at 38.
    struct Case {
        const char* what;
        size_t offset;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"wrong tag", 0, {'Q', 'G', 'R', 'X'}},
        {"unknown version", 4, {2, 0}},
        {"negative table length", 10, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"huge table length", 10, {0, 0, 0, 0x40}},
        {"table longer than the file", 10, {0, 0x01, 0, 0}},
        {"negative stop count", 20, {0xFF, 0xFF}},
        {"stop count past the file", 20, {0x00, 0x10}},
        {"stops out of order", 38, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        // The patch overwrites bytes without changing the length. At 38 it sets the second stop's
        // position from 3481 to 0, below the first at 3358; at 20 the bytes 00 10 claim 4096
        // stops.
        std::memcpy(bad.data() + c.offset, c.bytes.data(), c.bytes.size());
        CMemFile f(bad);
        CQelGradientColorsDefine d;
        EXPECT_EQ(d.Loading2000(f), 0) << c.what;
        EXPECT_EQ(d.GetColorStopCount(), 0) << c.what;
    }
}

TEST(GradientRecord, EmptyDefinitionRoundTrips) {
    CQelGradientColorsDefine empty;
    CMemFile f;
    // Without table entries or stops there remain tag 4, version 2, header value 4, table length 4
    // and two counts of 2.
    EXPECT_EQ(empty.Saving2000(f), 18);
    f.SeekToBegin();
    // Starts full, so the load has to remove the old stops, table and header value as well.
    CQelGradientColorsDefine back = Rich();
    EXPECT_EQ(back.Loading2000(f), 18);
    EXPECT_TRUE(back == empty);
}
