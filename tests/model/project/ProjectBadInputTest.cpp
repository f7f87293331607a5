// Project files that lie: counts, sizes, offsets and numbers changed in a valid file. Each is
// refused as an invalid file, or read with the number held to the editor's range; none may
// crash, read past the file or allocate what it asks for.
#include "ProjectDocBuilder.h"

#include "model/project/BitmapChunk.h"

#include <cmath>
#include <limits>

namespace {

size_t Find(const Bytes& bytes, const std::string& what, size_t from = 0) {
    auto it =
        std::search(bytes.begin() + std::ptrdiff_t(from), bytes.end(), what.begin(), what.end());
    EXPECT_NE(it, bytes.end()) << what;
    return size_t(it - bytes.begin());
}

void PutDouble(Bytes& bytes, size_t at, double v) {
    EncodeLE(v, &bytes[at]);
}

// One frame of a 100 x 50 banner: a solid shape named "ab", an image object, a shape filled
// with an image file; the offsets of the fields the cases change.
struct SSmallFile {
    Bytes bytes;
    size_t frameCount = 0;  // int32
    size_t objectCount = 0; // int32 of the frame
    size_t fields = 0;      // first field after the name of "ab": the shadow style
    size_t shape = 0;       // "Shp#" of "ab"
    size_t outlineType = 0; // int32 after the two paint records
    size_t bitmap = 0;      // "Bmp#" of the image object
    size_t table = 0;       // the table's count

    // The fields of "ab"'s drawable after the name, in file order.
    size_t Style() const { return fields; }
    size_t Distance() const { return fields + 4; }
    size_t DropSize() const { return fields + 12; }
    size_t DropSpread() const { return fields + 16; }
    size_t GlowSize() const { return fields + 20; }
    size_t GlowSpread() const { return fields + 24; }
    size_t Kind() const { return fields + 45; }
    size_t ScaleX() const { return shape + 4; }
    size_t Rotation() const { return shape + 20; }
    size_t BevelWidth() const { return shape + 40; }
    size_t StrokeWidth() const { return shape + 49; }
};

SSmallFile MakeSmallFile() {
    CVantoraDoc doc;
    EXPECT_TRUE(doc.CreateNewBanner(100, 50, 0, RGB(255, 255, 255)));
    doc.m_nWidth = 100;
    doc.m_nHeight = 50;
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    auto* box = CreateShapePathGear(PathGearType::Rectangle, 20, 10);
    box->m_dLeft = 5;
    box->m_dTop = 5;
    AddObject(*frame, NewPlainShape(box), CDibObject::kShape, "ab");
    auto* image = new CImageElement;
    image->SetImage(MakeTestImage(6, 4, 1));
    AddObject(*frame, image, CDibObject::kImage, "pic");
    CShapeElement* filled = NewPlainShape(CreateShapePathGear(PathGearType::Ellipse, 10, 10));
    filled->m_FillPaint.m_nKind = RenderPaint::kImage;
    filled->m_FillPaint.SetImage(NewFileImage("f.png", 5, 5, 3));
    AddObject(*frame, filled, CDibObject::kShape, "fill");

    SSmallFile f;
    f.bytes = SaveToBytes(doc);
    const size_t frameAt = Find(f.bytes, "Frm#");
    f.frameCount = frameAt - 4;
    f.objectCount = frameAt + 13;
    f.fields = Find(f.bytes, std::string("\x02\x00"
                                         "ab",
                                         4)) +
               4;
    f.shape = f.fields + 49;
    // Solid fill and stroke: kind and colour each.
    f.outlineType = f.StrokeWidth() + 8 + 8 + 8;
    f.bitmap = Find(f.bytes, "Bmp#");
    f.table = GetLE32(f.bytes, 8);
    // The offsets land on the fields they name.
    EXPECT_EQ(std::string(f.bytes.begin() + f.shape, f.bytes.begin() + f.shape + 4), "Shp#");
    EXPECT_EQ(GetLE32(f.bytes, f.Kind()), uint32_t(CDibObject::kShape));
    EXPECT_EQ(DecodeLE<double>(&f.bytes[f.ScaleX()]), 1.0);
    EXPECT_EQ(GetLE32(f.bytes, f.BevelWidth()), 5u);
    EXPECT_EQ(GetLE32(f.bytes, f.outlineType), uint32_t(PathGearType::Rectangle));
    EXPECT_EQ(DecodeLE<double>(&f.bytes[f.outlineType + 4]), 5.0); // left
    return f;
}

class ProjectBadInputTest : public ProjectDocFixture {};

// Loads, failing the test with the case's name on any exception.
void LoadOrFail(const Bytes& bytes, CVantoraDoc& doc) {
    try {
        LoadFromBytes(bytes, doc);
    } catch (const CFileException& e) {
        ADD_FAILURE() << "refused: " << e.what();
    }
}

} // namespace

TEST_F(ProjectBadInputTest, LiesAboutCountsSizesAndOffsetsAreInvalid) {
    const SSmallFile f = MakeSmallFile();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct SCase {
        const char* name;
        std::function<void(Bytes&)> change;
    };
    const SCase cases[] = {
        {"frame count huge", [&](Bytes& b) { PutLE32(b, f.frameCount, 0x7FFFFFFF); }},
        {"no frame", [&](Bytes& b) { PutLE32(b, f.frameCount, 0); }},
        {"frame count negative", [&](Bytes& b) { PutLE32(b, f.frameCount, 0xFFFFFFFF); }},
        {"object count huge", [&](Bytes& b) { PutLE32(b, f.objectCount, 0x7FFFFFFF); }},
        {"object count negative", [&](Bytes& b) { PutLE32(b, f.objectCount, 0xFFFFFFFE); }},
        {"object count one more", [&](Bytes& b) { PutLE32(b, f.objectCount, 4); }},
        {"bitmap wider than any", [&](Bytes& b) { PutLE32(b, f.bitmap + 8, 40000); }},
        {"bitmap without rows", [&](Bytes& b) { PutLE32(b, f.bitmap + 12, 0); }},
        {"bitmap of 2^31 rows", [&](Bytes& b) { PutLE32(b, f.bitmap + 12, 0x80000000); }},
        {"bitmap longer than the file", [&](Bytes& b) { PutLE32(b, f.bitmap + 4, 0x7FFFFFF0); }},
        {"bitmap too short for its rows", [&](Bytes& b) { PutLE32(b, f.bitmap + 4, 9); }},
        {"table count huge", [&](Bytes& b) { PutLE32(b, f.table, 0x40000000); }},
        {"table past the end", [&](Bytes& b) { PutLE32(b, 8, uint32_t(b.size() + 10)); }},
        {"table before the start", [&](Bytes& b) { PutLE32(b, 8, 0xFFFFFFFF); }},
        {"table entry past the end", [&](Bytes& b) { PutLE32(b, f.table + 4, 0x7FFFFFFF); }},
        {"scale not a number", [&](Bytes& b) { PutDouble(b, f.ScaleX(), nan); }},
        {"rotation infinite", [&](Bytes& b) { PutDouble(b, f.Rotation(), inf); }},
        {"stroke not a number", [&](Bytes& b) { PutDouble(b, f.StrokeWidth(), nan); }},
        {"render of 2e8 pixels wide", [&](Bytes& b) { PutDouble(b, f.ScaleX(), 1e7); }},
        {"render of 40000 x 40000",
         [&](Bytes& b) {
             PutDouble(b, f.ScaleX(), 2000);
             PutDouble(b, f.ScaleX() + 8, 4000);
         }},
        {"unknown outline", [&](Bytes& b) { PutLE32(b, f.outlineType, 555); }},
        {"image frame as a shape outline", [&](Bytes& b) { PutLE32(b, f.outlineType, 1002); }},
        {"image element where a shape is", [&](Bytes& b) { PutLE32(b, f.Kind(), 3); }},
        {"wrong drawable tag", [&](Bytes& b) { b[f.fields - 10] = 'X'; }},
        {"name longer than the file", [&](Bytes& b) { b[f.fields - 3] = 0xFF; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = f.bytes;
        c.change(bytes);
        CVantoraDoc doc;
        ExpectInvalidFile([&] { LoadFromBytes(bytes, doc); });
    }
}

TEST_F(ProjectBadInputTest, NumbersThatDriveWorkAreHeldToTheEditorsRanges) {
    const SSmallFile f = MakeSmallFile();
    Bytes bytes = f.bytes;
    PutLE32(bytes, 12, 1000000);    // banner width
    PutLE32(bytes, 16, 0);          // banner height
    PutLE32(bytes, 40, 100000);     // colours
    PutLE32(bytes, 48, 0x7FFFFFFF); // intensity
    PutLE32(bytes, 60, 0);          // JPEG quality
    PutLE32(bytes, f.Style(), CDibObject::kDropShadow);
    PutLE32(bytes, f.Distance(), 0x80000000);
    PutLE32(bytes, f.DropSize(), 1000000000);
    PutLE32(bytes, f.DropSpread(), 0xFFFFFFFB);
    PutLE32(bytes, f.GlowSize(), 0xFFFFFFFF);
    PutLE32(bytes, f.GlowSpread(), 1000);
    PutLE32(bytes, f.BevelWidth(), 1000000);
    PutDouble(bytes, f.StrokeWidth(), 1e300);

    CVantoraDoc doc;
    LoadOrFail(bytes, doc);
    EXPECT_EQ(doc.m_nWidth, 2000);
    EXPECT_EQ(doc.m_nHeight, 1);
    EXPECT_EQ(doc.m_nColors, 256);
    EXPECT_EQ(doc.m_nIntensity, 100);
    EXPECT_EQ(doc.m_nJpegQuality, 1);
    ASSERT_EQ(doc.GetFrameCount(), 1);
    const CObjItem* item = doc.GetFrame(0)->GetFirstItem();
    const CDibObject* object = item->GetObject();
    EXPECT_EQ(object->m_nDistance, -2000);
    EXPECT_EQ(object->m_nDropSize, 25);
    EXPECT_EQ(object->m_nDropSpread, 0);
    EXPECT_EQ(object->m_nGlowSize, 0);
    EXPECT_EQ(object->m_nGlowSpread, 100);
    EXPECT_EQ(object->GetContent()->m_nBevelWidth, 10);
    EXPECT_EQ(dynamic_cast<CShapeElement*>(object->GetContent())->m_dStrokeWidth, 100.0);
    EXPECT_TRUE(object->GetShadowBitmap());

    // Below the ranges too.
    bytes = f.bytes;
    PutLE32(bytes, f.BevelWidth(), 0xFFFFFFFD);
    PutDouble(bytes, f.StrokeWidth(), -4);
    CVantoraDoc low;
    LoadOrFail(bytes, low);
    const CElementBase* element = low.GetFrame(0)->GetFirstItem()->GetObject()->GetContent();
    EXPECT_EQ(element->m_nBevelWidth, 2);
    EXPECT_EQ(dynamic_cast<const CShapeElement*>(element)->m_dStrokeWidth, 0.0);
}

TEST_F(ProjectBadInputTest, ItemTransparencyIsHeldToItsRange) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(50, 50, 0, 0));
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    for (int t : {-1, 0, 255, 256, INT32_MIN}) {
        CObjItem* item =
            AddObject(*frame, NewPlainShape(CreateShapePathGear(0, 5, 5)), CDibObject::kShape, "t");
        item->m_nTransparency = t;
    }
    CVantoraDoc back;
    LoadFromBytes(SaveToBytes(doc), back);
    std::vector<int> read;
    for (const CObjItem* item : back.GetFrame(0)->m_ObjList)
        read.push_back(item->m_nTransparency);
    EXPECT_EQ(read, (std::vector<int>{0, 0, 255, 255, 0}));
}

// What the writer does with objects whose record would not read back.
TEST_F(ProjectBadInputTest, TheWriterNeverLeavesAChunkThatCannotBeRead) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(50, 50, 0, 0));
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    // An image element without pixels gets a 1 x 1 transparent image.
    AddObject(*frame, new CImageElement, CDibObject::kImage, "empty image");
    // A drawable without content keeps a kind that has no chunk, loses one that has.
    for (int32_t kind : {7, int32_t(CDibObject::kShape)}) {
        auto* item = new CObjItem;
        item->SetObject(new CDibObject(kind));
        frame->m_ObjList.AddTail(item);
    }
    CVantoraDoc back;
    LoadFromBytes(SaveToBytes(doc), back);
    ASSERT_EQ(back.GetFrame(0)->m_ObjList.GetCount(), 3);
    auto it = back.GetFrame(0)->m_ObjList.begin();
    const auto* image = dynamic_cast<CImageElement*>((*it)->GetObject()->GetContent());
    ASSERT_TRUE(image && image->GetImage());
    EXPECT_EQ(image->GetImage()->biWidth, 1);
    EXPECT_EQ(GetDibImageBits(image->GetImage())[3], 0);
    ++it;
    EXPECT_EQ((*it)->GetObject()->m_nKind, 7);
    EXPECT_FALSE((*it)->GetObject()->GetContent());
    ++it;
    EXPECT_EQ((*it)->GetObject()->m_nKind, CDibObject::kNoContent);

    // A shape without outline has no record: the save fails instead.
    AddObject(*frame, new CShapeElement, CDibObject::kShape, "no outline");
    CMemFile file;
    try {
        SaveProject(file, doc, nullptr);
        ADD_FAILURE() << "saved";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::genericException);
    }
}

// Outlines whose flattening alone would take the memory: refused from their points and boxes.
TEST_F(ProjectBadInputTest, HugeOutlinesAreRefusedBeforeTheyAreFlattened) {
    auto* ellipse = CreateShapePathGear(PathGearType::Ellipse, 1e12, 10);
    auto* curve = new CCurve3PathGear;
    curve->Control() = {1e300, -1e300};
    auto* cubic = new CCurve4PathGear;
    cubic->Control2() = {0, 1e200};
    auto* tiny = CreateShapePathGear(PathGearType::Ellipse, 4e6, 4e6);
    // So far away that its height vanishes in its bounds.
    auto* far = CreateShapePathGear(PathGearType::Ellipse, 1, 1e72);
    far->m_dTop = 1e106;
    const std::pair<const char*, CPathGear*> cases[] = {{"ellipse", ellipse},
                                                        {"quadratic", curve},
                                                        {"cubic", cubic},
                                                        {"scaled down", tiny},
                                                        {"far away", far}};
    for (const auto& [name, outline] : cases) {
        SCOPED_TRACE(name);
        CVantoraDoc doc;
        ASSERT_TRUE(doc.CreateNewBanner(50, 50, 0, 0));
        auto* frame = new CAnimFrame;
        doc.AddFrame(frame);
        CShapeElement* shape = NewPlainShape(outline);
        // Shrunk to a sensible render: the flattening still happens at full size.
        shape->m_dScaleX = shape->m_dScaleY = 1e-5;
        auto* object = new CDibObject(CDibObject::kShape);
        object->SetContent(shape);
        auto* item = new CObjItem;
        item->SetObject(object);
        frame->m_ObjList.AddTail(item);
        const Bytes bytes = SaveToBytes(doc);
        CVantoraDoc back;
        ExpectInvalidFile([&] { LoadFromBytes(bytes, back); });
    }
}

// Each object within its own limit, together more than a file may ask to draw: refused while
// reading, before anything is rendered.
TEST_F(ProjectBadInputTest, AllObjectsTogetherHaveARenderBudget) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(50, 50, 0, 0));
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    for (int i = 0; i < 8; ++i) {
        // 6000 x 6000: 36 million pixels, 2^28 passed by the eighth.
        auto* object = new CDibObject(CDibObject::kShape);
        object->SetContent(NewPlainShape(CreateShapePathGear(PathGearType::Rectangle, 6000, 6000)));
        auto* item = new CObjItem;
        item->SetObject(object);
        frame->m_ObjList.AddTail(item);
    }
    const Bytes bytes = SaveToBytes(doc);
    CVantoraDoc back;
    ExpectInvalidFile([&] { LoadFromBytes(bytes, back); });
}

// An image no reader would take fails the save, which keeps the previous file, rather than
// leaving a project that does not open.
TEST_F(ProjectBadInputTest, AnImageTooLargeForTheFileFailsTheSave) {
    const std::pair<int, int> sizes[] = {{kMaxBitmapSide + 1, 1}, {16384, 4097}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        CVantoraDoc doc;
        ASSERT_TRUE(doc.CreateNewBanner(50, 50, 0, 0));
        auto* frame = new CAnimFrame;
        doc.AddFrame(frame);
        auto* image = new CImageElement;
        image->SetImage(DibPtr(CreateDibImage(w, h, 32, 0)));
        AddObject(*frame, image, CDibObject::kImage, "large");
        CMemFile file;
        try {
            SaveProject(file, doc, nullptr);
            ADD_FAILURE() << "saved";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::genericException);
        }
    }
}
