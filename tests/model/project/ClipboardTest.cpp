// The clipboard: the private block of copied objects with its image table, pasted into the
// same or another document, and bitmaps from other programs pasted as image objects.
#include "ProjectDocBuilder.h"

#include "dib/Compositing.h"
#include "fuzz/FuzzSeed.h"
#include "model/project/ClipboardBitmap.h"
#include "model/project/ClipboardFormat.h"
#include "model/project/ClipboardTransfer.h"
#include "platform/Clipboard.h"

#include <climits>

namespace {

// Copies chosen objects of a test document into a clipboard block and pastes them into the same or
// another document, and separately turns packed bitmaps into image objects. Select fills the
// frame's selection, Block writes what is selected, and Paste reads such bytes into a list for a
// target document. The fixture swaps the system clipboard for a local one, so the tests that go
// through the clipboard calls stay inside the process. A paste either adds all its objects to the
// list or leaves the list as it was, and the names of new objects come from the application's
// counters.
void Select(CAnimFrame* frame, std::initializer_list<int> indexes) {
    frame->m_SelList.ReleaseAll();
    for (int i : indexes)
        frame->m_SelList.AddTail(ItemAt(frame, i));
}

Bytes Block(const CAnimFrame& frame) {
    CMemFile file;
    WriteClipboardBlock(file, frame);
    return file.Data();
}

// The document is the one pasted into: image files it already uses are shared with the new objects
// instead of being read from the block.
BOOL Paste(const Bytes& block, const CVantoraDoc* doc, CObjItemList& result) {
    CMemFile file(block, "clipboard");
    return ReadClipboardBlock(file, doc, result);
}

class ClipboardTest : public ProjectDocFixture {
protected:
    ClipboardTest() { SetClipboardHook(&clipboard); }
    // The hook is cleared in the destructor body, which runs before the clipboard member is
    // destroyed, so the hook never points at a dead object.
    ~ClipboardTest() override { SetClipboardHook(nullptr); }

    CLocalClipboard clipboard;
};

} // namespace

TEST_F(ClipboardTest, CopiedObjectsPasteAsNewObjectsWithTheirPixels) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    CAnimFrame* frame = doc.GetFrame(1);
    // Selected top first: the block keeps the frame's order.
    Select(frame, {2, 0});
    const Bytes block = Block(*frame);
    // The block opens with an 8-byte tag that includes its version. The position of the image
    // table follows at offset 8 and the object count at offset 12.
    EXPECT_EQ(std::string(block.begin(), block.begin() + 8), "VTB 3001");
    EXPECT_EQ(GetLE32(block, 12), 2u);

    CVantoraDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    // The counters are set by hand so that the names given to the pasted objects can be foretold:
    // each new object takes its kind's current number.
    app.m_nImageNameCounter = 4;
    app.m_nShapeNameCounter = 9;
    CObjItemList pasted;
    ASSERT_TRUE(Paste(block, &other, pasted));
    ASSERT_EQ(pasted.GetCount(), 2);
    // Item 0 comes first although item 2 was selected first.
    const CObjItem* image = pasted.GetHead();
    const CObjItem* hex = pasted.GetTail();
    EXPECT_EQ(image->GetObject()->m_strName, "Image - 4");
    EXPECT_EQ(hex->GetObject()->m_strName, "Shape - 9");
    // Pasting must build a new object even though its name, place and pixels are compared with the
    // original's.
    EXPECT_NE(image->GetObject(), ItemAt(frame, 0)->GetObject());
    EXPECT_EQ(image->m_nX, ItemAt(frame, 0)->m_nX);
    EXPECT_TRUE(
        SamePixels(image->GetObject()->GetBitmap(), ItemAt(frame, 0)->GetObject()->GetBitmap()));
    EXPECT_TRUE(
        SamePixels(hex->GetObject()->GetBitmap(), ItemAt(frame, 2)->GetObject()->GetBitmap()));
    // The image file came with its pixels, into a source of the pasted objects' own.
    const CImageSource* fill = ShapeOf(hex)->m_FillPaint.GetImage();
    const CImageSource* original = ShapeOf(ItemAt(frame, 2))->m_FillPaint.GetImage();
    ASSERT_TRUE(fill && fill->GetImage());
    EXPECT_NE(fill, original);
    EXPECT_TRUE(SamePixels(fill->GetImage(), original->GetImage()));
}

TEST_F(ClipboardTest, AnImageFileTheDocumentUsesIsSharedAndItsPixelsAreNotRead) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    CAnimFrame* frame = doc.GetFrame(1);
    // Both use image file A: the image object as its texture, the hexagon as its fill.
    Select(frame, {1, 2});
    Bytes block = Block(*frame);
    const size_t table = GetLE32(block, 8);
    // One entry in the table, though two objects use the file.
    ASSERT_EQ(GetLE32(block, table), 1u);
    // Spoil the entry's pixels: a paste that reads them fails.
    const size_t entry = GetLE32(block, table + 4);
    // The table holds its count and then the offset of the entry. The search starts at that entry,
    // so it finds the bitmap of the image file and not one that belongs to an object earlier in
    // the block.
    const size_t bitmap =
        size_t(std::search(block.begin() + std::ptrdiff_t(entry), block.end(), "Bmp#", "Bmp#" + 4) -
               block.begin());
    ASSERT_LT(bitmap, block.size());
    // With the tag spoiled the chunk can be neither read nor skipped, so the paste below can
    // succeed only by leaving the pixels alone.
    block[bitmap] = 'X';

    CObjItemList pasted;
    ASSERT_TRUE(Paste(block, &doc, pasted));
    ASSERT_EQ(pasted.GetCount(), 2);
    const CImageSource* shared = ShapeOf(ItemAt(frame, 2))->m_FillPaint.GetImage();
    // Both pasted objects point to the very source that the document's hexagon uses, not to a copy
    // with equal pixels.
    EXPECT_EQ(pasted.GetHead()->GetObject()->GetContent()->GetTexture(), shared);
    EXPECT_EQ(ShapeOf(pasted.GetTail())->m_FillPaint.GetImage(), shared);
    EXPECT_TRUE(pasted.GetTail()->GetObject()->GetBitmap());

    // The same block goes into a document that does not use the file. Now the pixels are needed,
    // the spoiled chunk fails, and no object may be left in the list.
    CVantoraDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    CObjItemList none;
    EXPECT_FALSE(Paste(block, &other, none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(ClipboardTest, PastingTwiceGivesFreshObjectsWithTheNextNames) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    CAnimFrame* frame = doc.GetFrame(0);
    Select(frame, {9});
    const Bytes block = Block(*frame);
    // Starting from 1, the first paste takes "Text - 1" and moves the counter on, so the second
    // takes "Text - 2".
    app.m_nTextNameCounter = 1;
    CObjItemList first, second;
    ASSERT_TRUE(Paste(block, &doc, first));
    ASSERT_TRUE(Paste(block, &doc, second));
    ASSERT_EQ(first.GetCount(), 1);
    ASSERT_EQ(second.GetCount(), 1);
    EXPECT_NE(first.GetHead()->GetObject(), second.GetHead()->GetObject());
    // The contents must be separate as well: two objects with one path gear between them would
    // change together.
    EXPECT_NE(first.GetHead()->GetObject()->GetContent()->GetPathGear(),
              second.GetHead()->GetObject()->GetContent()->GetPathGear());
    EXPECT_EQ(first.GetHead()->GetObject()->m_strName, "Text - 1");
    EXPECT_EQ(second.GetHead()->GetObject()->m_strName, "Text - 2");
}

TEST_F(ClipboardTest, BlocksThatDoNotReadPasteNothing) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    CAnimFrame* frame = doc.GetFrame(0);
    Select(frame, {0});
    // A valid block with one object and no image file. Most cases below are copies of it with a
    // single thing changed.
    const Bytes one = Block(*frame);
    // A block with no image file ends with a table of just its count.
    EXPECT_EQ(GetLE32(one, 8), one.size() - 4);
    EXPECT_EQ(GetLE32(one, one.size() - 4), 0u);

    struct SCase {
        const char* name;
        Bytes bytes;
    };
    std::vector<SCase> cases;
    Bytes two = one;
    // Offset 12 is the object count, so the reader is told to expect a second object where the
    // image table begins.
    PutLE32(two, 12, 2);
    cases.push_back({"count 2, one object", two});
    Bytes project = SaveToBytes(doc);
    cases.push_back({"a project file", project});
    Bytes version = one;
    // Index 7 is the last digit of the tag, which turns "VTB 3001" into "VTB 3002".
    version[7] = '2';
    cases.push_back({"version 3002", version});
    Bytes huge = one;
    PutLE32(huge, 12, 0x7FFFFFFF);
    cases.push_back({"count huge", huge});
    Bytes table = one;
    PutLE32(table, 8, 0x7FFFFFFF);
    cases.push_back({"table past the end", table});
    // Without its last byte the block ends inside the 4-byte count of the image table, after all
    // the objects have been read.
    cases.push_back({"short", Bytes(one.begin(), one.end() - 1)});
    cases.push_back({"empty", {}});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CObjItemList result;
        // An item that was in the list before the paste. Finding it alone afterwards shows that a
        // failed paste neither clears the list nor leaves some of its objects there.
        auto* kept = new CObjItem;
        result.AddTail(kept);
        EXPECT_FALSE(Paste(c.bytes, &doc, result));
        ASSERT_EQ(result.GetCount(), 1);
        EXPECT_EQ(result.GetHead(), kept);
    }
    // And a block is no project file.
    CVantoraDoc back;
    // The check also holds the other way: the two formats must not be taken for each other.
    ExpectInvalidFile([&] { LoadFromBytes(one, back); });
}

TEST_F(ClipboardTest, CopyAndPasteThroughTheClipboard) {
    EXPECT_EQ(GetClipboardFormatName(GetVantoraClipboardFormat()), "Morlenta Vantora");
    // Windows gives registered formats numbers from 0xC000 up, and the same name always gets the
    // same number within a session.
    EXPECT_GE(GetVantoraClipboardFormat(), 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("Morlenta Vantora"), GetVantoraClipboardFormat());
    EXPECT_NE(RegisterClipboardFormat("Another Program"), GetVantoraClipboardFormat());
    EXPECT_FALSE(IsPasteAvailable());
    CObjItemList result;
    // With nothing on the clipboard both ways of pasting return FALSE before any document is
    // needed, so null will do here.
    EXPECT_FALSE(ReadClipboardObjects(nullptr, result));
    EXPECT_FALSE(PasteClipboardBitmap(result));

    CVantoraDoc doc;
    BuildRichDocument(doc);
    CAnimFrame* frame = doc.GetFrame(0);
    Select(frame, {0, 1});
    ASSERT_TRUE(CopySelectedObjects(*frame));
    EXPECT_TRUE(IsPasteAvailable());
    // Copying leaves the selection as it was.
    EXPECT_EQ(frame->m_SelList.GetCount(), 2);
    ASSERT_TRUE(ReadClipboardObjects(&doc, result));
    EXPECT_EQ(result.GetCount(), 2);
    // The clipboard must be closed again after use, since other programs cannot open it until
    // then.
    EXPECT_FALSE(clipboard.IsOpen());

    // Stands for another program holding the clipboard: the copy has to report failure.
    clipboard.SetBusy(true);
    EXPECT_FALSE(CopySelectedObjects(*frame));
}

namespace {

// A packed DIB block: the header's fields, then what follows it as given.
Bytes DibBlock(uint32_t headerSize, int32_t width, int32_t height, uint16_t bits,
               uint32_t compression, uint32_t colorsUsed, const Bytes& rest) {
    // The header is zero-filled to the size asked for, so fields that are not set below, and the
    // extra ones of a longer header, read as 0.
    Bytes b(headerSize, 0);
    PutLE32(b, 0, headerSize);
    PutLE32(b, 4, uint32_t(width));
    // A negative height, which marks rows stored from the top down, keeps its bit pattern through
    // the cast.
    PutLE32(b, 8, uint32_t(height));
    b[12] = 1;
    b[14] = BYTE(bits);
    b[15] = BYTE(bits >> 8);
    PutLE32(b, 16, compression);
    PutLE32(b, 32, colorsUsed);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

struct SBitmapCase {
    const char* name;
    Bytes dib;
    int width, height;
    // Red, green, blue and alpha, in the order that PixelAt returns them.
    std::array<int, 4> topLeft;
};

// Bitmaps of every kind a paste takes, with what they show.
std::vector<SBitmapCase> GoodBitmaps() {
    // Two rows of two pixels: 6 bytes each, padded to 8 as rows end on a 4-byte boundary. Stored
    // bottom-up, the second row is the top one and its first pixel 7, 8, 9 (blue first) shows as
    // 9, 8, 7. Stored top-down, the first row gives 3, 2, 1.
    const Bytes rows24 = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    Bytes v5 = DibBlock(124, 1, 1, 32, BI_BITFIELDS, 0, {1, 2, 3, 0});
    // A header of 124 bytes has room for the colour masks inside it, at offsets 40, 44 and 48, so
    // the pixel follows the header directly. With a 40-byte header the masks come after it, as in
    // the 16-bit case.
    PutLE32(v5, 40, 0x00FF0000);
    PutLE32(v5, 44, 0x0000FF00);
    PutLE32(v5, 48, 0x000000FF);
    // Some expected values worked out: the 16-bit pixel 0xF800 has red 31 of 31, which widens to
    // 31 x 8 = 248. The 8-bit pixel has index 1, whose table entry 255, 0, 0 is stored blue first
    // and so is blue. In the 1-bit row 0x80 sets only the leftmost pixel, which takes the second
    // colour, white.
    return {
        {"24 bits bottom-up", DibBlock(40, 2, 2, 24, BI_RGB, 0, rows24), 2, 2, {9, 8, 7, 255}},
        {"24 bits top-down", DibBlock(40, 2, -2, 24, BI_RGB, 0, rows24), 2, 2, {3, 2, 1, 255}},
        {"24 bits after an optional colour table",
         DibBlock(40, 1, 1, 24, BI_RGB, 1, {9, 9, 9, 0, 30, 20, 10, 0}),
         1,
         1,
         {10, 20, 30, 255}},
        {"32 bits with alpha 0",
         DibBlock(40, 2, 1, 32, BI_RGB, 0, {10, 20, 30, 0, 40, 50, 60, 0}),
         2,
         1,
         {30, 20, 10, 255}},
        {"32 bits with masks in a long header", v5, 1, 1, {3, 2, 1, 255}},
        {"8 bits, two colours",
         DibBlock(40, 2, 1, 8, BI_RGB, 2, {0, 0, 255, 0, 255, 0, 0, 0, 1, 0, 0, 0}),
         2,
         1,
         {0, 0, 255, 255}},
        {"16 bits 5-6-5",
         DibBlock(40, 1, 1, 16, BI_BITFIELDS, 0,
                  {0, 0xF8, 0, 0, 0xE0, 7, 0, 0, 0x1F, 0, 0, 0, 0, 0xF8, 0, 0}),
         1,
         1,
         {248, 0, 0, 255}},
        {"1 bit",
         DibBlock(40, 8, 1, 1, BI_RGB, 0, {0, 0, 0, 0, 255, 255, 255, 0, 0x80, 0, 0, 0}),
         8,
         1,
         {255, 255, 255, 255}},
    };
}

// Blocks a paste refuses.
std::vector<std::pair<const char*, Bytes>> MalformedBitmaps() {
    // One 24-bit pixel padded to 4 bytes, which makes a block of 44 bytes with its header.
    const Bytes row = {1, 2, 3, 0};
    Bytes headerBelow40 = DibBlock(40, 1, 1, 24, BI_RGB, 0, row);
    PutLE32(headerBelow40, 0, 39);
    Bytes headerPastBlock = DibBlock(40, 1, 1, 24, BI_RGB, 0, row);
    // One more than the 44 bytes of the block.
    PutLE32(headerPastBlock, 0, 45);
    Bytes shortHeader = DibBlock(40, 1, 1, 24, BI_RGB, 0, row);
    shortHeader.resize(39);
    // Where it can, a case supplies enough data to fail for its own reason only. The wide row has
    // its 40000 x 3 = 120000 bytes, and the 257 colours take 1028 bytes with 4 left for the row. A
    // count of 0x40000000 colours times 4 bytes is 2 to the power 32, which would wrap to 0 in
    // 32-bit arithmetic. The lowest integer has no positive counterpart in an int, so its sign
    // cannot simply be turned. Two 8-byte rows need 16 bytes, and 15 are given.
    return {
        {"header size below 40", headerBelow40},
        {"header larger than the block", headerPastBlock},
        {"block shorter than a header", shortHeader},
        {"no width", DibBlock(40, 0, 1, 24, BI_RGB, 0, row)},
        {"too wide", DibBlock(40, 40000, 1, 24, BI_RGB, 0, Bytes(120000, 0))},
        {"no height", DibBlock(40, 1, 0, 24, BI_RGB, 0, row)},
        {"height of the lowest integer", DibBlock(40, 1, INT_MIN, 24, BI_RGB, 0, row)},
        {"2 bits", DibBlock(40, 1, 1, 2, BI_RGB, 0, Bytes(20, 0))},
        {"64 bits", DibBlock(40, 1, 1, 64, BI_RGB, 0, Bytes(20, 0))},
        {"run-length coded", DibBlock(40, 1, 1, 8, BI_RLE8, 0, Bytes(1100, 0))},
        {"masks at 24 bits", DibBlock(40, 1, 1, 24, BI_BITFIELDS, 0, Bytes(16, 0))},
        {"JPEG inside", DibBlock(40, 1, 1, 24, 4, 0, row)},
        {"257 colours at 8 bits", DibBlock(40, 1, 1, 8, BI_RGB, 257, Bytes(1032, 0))},
        {"a colour table past the block", DibBlock(40, 1, 1, 24, BI_RGB, 0x40000000, row)},
        {"a row short", DibBlock(40, 2, 2, 24, BI_RGB, 0, Bytes(15, 0))},
        {"masks cut off", DibBlock(40, 1, 1, 16, BI_BITFIELDS, 0, Bytes(8, 0))},
    };
}

// Red, green, blue and alpha of the image's pixel, (x, y) from the top-left.
std::array<int, 4> PixelAt(const BITMAPINFOHEADER* image, int x, int y) {
    // Works for 32-bit images only, as it steps 4 bytes for each pixel. Memory holds blue first,
    // hence the swapped indexes below.
    const BYTE* p = GetDibRow(image, y) + 4 * x;
    return {p[2], p[1], p[0], p[3]};
}

} // namespace

TEST_F(ClipboardTest, BitmapsOfOtherProgramsBecomeOpaqueImageObjects) {
    const std::vector<SBitmapCase> cases = GoodBitmaps();
    app.m_nImageNameCounter = 3;
    // Runs beside the application's counter, so each paste has to use up exactly one number.
    int n = 3;
    for (const SBitmapCase& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.Empty();
        clipboard.AddData(CF_DIB, c.dib);
        EXPECT_TRUE(IsPasteAvailable());
        CObjItemList result;
        ASSERT_TRUE(PasteClipboardBitmap(result));
        ASSERT_EQ(result.GetCount(), 1);
        const CObjItem* item = result.GetHead();
        EXPECT_EQ(item->m_nX, 0);
        EXPECT_EQ(item->m_nY, 0);
        const CDibObject* object = item->GetObject();
        EXPECT_EQ(object->m_nKind, CDibObject::kImage);
        EXPECT_EQ(object->m_strName, "Image - " + std::to_string(n++));
        const auto* element = dynamic_cast<const CImageElement*>(object->GetContent());
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetFrame().m_dOriginX, 0.0);
        // The object shows the element's own image: the pointers are equal, not just the pixels.
        EXPECT_EQ(object->GetBitmap(), element->GetImage());
        const BITMAPINFOHEADER* image = element->GetImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->biBitCount, 32);
        EXPECT_EQ(image->biWidth, c.width);
        EXPECT_EQ(image->biHeight, c.height);
        EXPECT_EQ(PixelAt(image, 0, 0), c.topLeft);
        // Holds for the source whose alpha bytes are all 0 too: the fourth byte of a 32-bit
        // clipboard bitmap is not taken as transparency.
        EXPECT_TRUE(IsDibOpaque(image));
        EXPECT_FALSE(clipboard.IsOpen());
    }

    // A device-dependent bitmap comes converted; the independent one is taken first.
    clipboard.Empty();
    clipboard.AddData(CF_BITMAP, cases[0].dib);
    CObjItemList result;
    ASSERT_TRUE(PasteClipboardBitmap(result));
    // Both formats are now on the clipboard. The top-left pixel of the last object tells which was
    // used: 3, 2, 1 from the independent bitmap, against 9, 8, 7 from the other.
    clipboard.AddData(CF_DIB, cases[1].dib);
    ASSERT_TRUE(PasteClipboardBitmap(result));
    ASSERT_EQ(result.GetCount(), 2);
    EXPECT_EQ(PixelAt(result.GetTail()->GetObject()->GetBitmap(), 0, 0), cases[1].topLeft);

    clipboard.SetBusy(true);
    EXPECT_FALSE(PasteClipboardBitmap(result));
    // The two objects from before stay in the list when the clipboard cannot be opened.
    EXPECT_EQ(result.GetCount(), 2);
}

TEST_F(ClipboardTest, MalformedBitmapsPasteNothing) {
    for (const auto& [name, bytes] : MalformedBitmaps()) {
        SCOPED_TRACE(name);
        // Tests the converter directly first, then the same bytes through the clipboard, where a
        // refusal must also leave the list empty.
        EXPECT_FALSE(ConvertClipboardDib(bytes.data(), bytes.size()));
        clipboard.Empty();
        clipboard.AddData(CF_DIB, bytes);
        CObjItemList result;
        EXPECT_FALSE(PasteClipboardBitmap(result));
        EXPECT_TRUE(result.IsEmpty());
    }
    EXPECT_FALSE(ConvertClipboardDib(nullptr, 0));
}

TEST(ClipboardBitmapFuzzSeeds, WriteSeeds) {
    int n = 0;
    for (const SBitmapCase& c : GoodBitmaps())
        EXPECT_TRUE(WriteFuzzSeed("clipboard_bitmap", "good-" + std::to_string(n++), c.dib));
    n = 0;
    // Leaves out the one case above the limit, the 120000-byte row. The number goes up only for
    // seeds that are written, so the file names have no gaps.
    for (const auto& [name, bytes] : MalformedBitmaps())
        if (bytes.size() <= 4096) {
            EXPECT_TRUE(
                WriteFuzzSeed("clipboard_bitmap", "malformed-" + std::to_string(n++), bytes))
                << name;
        }
}
