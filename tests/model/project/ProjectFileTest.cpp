// The project file: a document of every kind saved and read back with equal model data and
// pixels, the layout of the smallest banner, progress, and files that are not ours or end
// early.
#include "ProjectDocBuilder.h"

#include "model/image/ImageSourceList.h"
#include "model/project/RefHolder.h"

#include <set>

namespace {

class ProgressLog : public CQelImageIOProgress {
public:
    void SetPos(int pos) override { positions.push_back(pos); }
    std::vector<int> positions;
};

// Every image source the items' shapes and elements refer to, by what refers to it.
std::vector<CImageSource*> FileImagesOf(const CVantoraDoc& doc) {
    CImageSourceList list;
    doc.CollectImageSources(list);
    return {list.begin(), list.end()};
}

class ProjectFileTest : public ProjectDocFixture {};

} // namespace

TEST_F(ProjectFileTest, EveryKindReadsBackWithItsDataAndPixels) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    const Bytes bytes = SaveToBytes(doc);
    std::vector<DibPtr> frames;
    for (int i = 0; i < doc.GetFrameCount(); ++i)
        frames.push_back(RenderFrame(doc, i));

    AfxGetApp()->m_crJpegBackground = 0xFFFFFF;
    CVantoraDoc back;
    LoadFromBytes(bytes, back);

    // Everything written reads back: the same document writes the same bytes.
    EXPECT_EQ(SaveToBytes(back), bytes);
    EXPECT_EQ(AfxGetApp()->m_crJpegBackground, RGB(12, 34, 56));
    EXPECT_EQ(back.GetImportKind(), 1);
    EXPECT_EQ(back.m_nColors, 64);
    ASSERT_EQ(back.GetFrameCount(), 2);
    EXPECT_EQ(back.GetFrame(1)->m_wDelay, 135);
    EXPECT_EQ(back.GetFrame(1)->m_dwReserved, 0xDEADBEEFu);
    EXPECT_TRUE(back.GetFrame(1)->m_SelList.IsEmpty());
    ASSERT_EQ(back.GetFrame(0)->m_ObjList.GetCount(), doc.GetFrame(0)->m_ObjList.GetCount());
    for (int i = 0; i < back.GetFrameCount(); ++i) {
        SCOPED_TRACE(i);
        DibPtr again = RenderFrame(back, i);
        EXPECT_TRUE(SamePixels(frames[size_t(i)].get(), again.get()));
    }
    for (const CObjItem* item : back.GetFrame(0)->m_ObjList)
        EXPECT_TRUE(item->GetObject()->GetBitmap()) << item->GetObject()->m_strName;

    // Each image file is one source after reading, with the pixels of its table entry.
    const std::vector<CImageSource*> files = FileImagesOf(back);
    ASSERT_EQ(files.size(), 2u);
    const std::vector<CImageSource*> original = FileImagesOf(doc);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(SamePixels(files[i]->GetImage(), original[i]->GetImage()));
    CImageSource* a = files[0];
    EXPECT_EQ(back.GetBackgroundElement()->GetTexture(), a);
    EXPECT_EQ(ShapeOf(ItemAt(back.GetFrame(0), 1))->m_FillPaint.GetImage(), a);
    EXPECT_EQ(ShapeOf(ItemAt(back.GetFrame(0), 2))->m_FillPaint.GetPattern(), a);
    EXPECT_EQ(ShapeOf(ItemAt(back.GetFrame(1), 2))->m_FillPaint.GetImage(), a);
    EXPECT_EQ(ItemAt(back.GetFrame(1), 1)->GetObject()->GetContent()->GetTexture(), a);

    // Built-in references without packs stay references without pixels.
    const CShapeElement* gear = ShapeOf(ItemAt(back.GetFrame(0), 3));
    auto* builtin = dynamic_cast<CResImageSource*>(gear->GetTexture());
    ASSERT_TRUE(builtin);
    EXPECT_EQ(builtin->GetImageNumber(), 1234);
    auto* pair = dynamic_cast<CResImageSource*>(gear->m_StrokePaint.GetImage());
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->GetKind(), CImageSource::kPair);
    EXPECT_EQ(pair->GetSecond(), 4);
}

// Objects copied from frame to frame are rendered once by an open and copied: every drawable
// read shows the image and shadow a render of its own content gives, also where a copy's shadow
// settings or stroke differ from the object it was copied from.
TEST_F(ProjectFileTest, CopiedObjectsShowWhatTheirOwnRenderShows) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    for (int i = 0; i < 3; ++i)
        doc.AddFrame(doc.GetFrame(0)->Duplicate());
    CObjItem* glowing = ItemAt(doc.GetFrame(2), 0);
    glowing->GetObject()->m_nShadowStyle = CDibObject::kOuterGlow;
    glowing->GetObject()->UpdateShadow();
    CObjItem* stroked = ItemAt(doc.GetFrame(3), 1);
    ShapeOf(stroked)->m_dStrokeWidth += 2;
    stroked->GetObject()->SetBitmap(ShapeOf(stroked)->Render());

    CVantoraDoc back;
    LoadFromBytes(SaveToBytes(doc), back);
    ASSERT_EQ(back.GetFrameCount(), doc.GetFrameCount());
    for (int f = 0; f < back.GetFrameCount(); ++f) {
        for (const CObjItem* item : back.GetFrame(f)->m_ObjList) {
            SCOPED_TRACE(testing::Message()
                         << "frame " << f << " " << item->GetObject()->m_strName);
            const CDibObject* drawable = item->GetObject();
            const TRefHolder<CDibObject> fresh(new CDibObject(*drawable));
            EXPECT_TRUE(SamePixels(drawable->GetBitmap(), fresh->GetBitmap()));
            ASSERT_EQ(!drawable->GetShadowBitmap(), !fresh->GetShadowBitmap());
            if (drawable->GetShadowBitmap()) {
                EXPECT_TRUE(SamePixels(drawable->GetShadowBitmap(), fresh->GetShadowBitmap()));
                EXPECT_EQ(drawable->m_nShadowOffsetX, fresh->m_nShadowOffsetX);
                EXPECT_EQ(drawable->m_nShadowOffsetY, fresh->m_nShadowOffsetY);
            }
        }
        EXPECT_TRUE(SamePixels(RenderFrame(back, f).get(), RenderFrame(doc, f).get()));
    }
}

TEST_F(ProjectFileTest, TheSmallestBannerIsHeaderBackgroundOneFrameAndAnEmptyTable) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(468, 60, PathGearType::Rectangle, RGB(1, 2, 3)));
    doc.m_nWidth = 468;
    doc.m_nHeight = 60;
    doc.AddFrame(new CAnimFrame);
    const Bytes bytes = SaveToBytes(doc);

    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "VTB#3002");
    EXPECT_EQ(GetLE32(bytes, 8), bytes.size() - 4);
    EXPECT_EQ(GetLE32(bytes, 12), 468u);
    EXPECT_EQ(GetLE32(bytes, 16), 60u);
    EXPECT_EQ(GetLE32(bytes, 64), 0xFFFFFFu);
    EXPECT_EQ(std::string(bytes.begin() + 68, bytes.begin() + 72), "Obj#");
    // ... the background's chunks, the frame count, one empty frame, the empty table.
    const size_t frame = bytes.size() - 4 - 17;
    EXPECT_EQ(GetLE32(bytes, frame - 4), 1u);
    EXPECT_EQ(std::string(bytes.begin() + frame, bytes.begin() + frame + 4), "Frm#");
    EXPECT_EQ(bytes[frame + 4], 8);                          // control byte
    EXPECT_EQ(bytes[frame + 6] | bytes[frame + 7] << 8, 20); // delay
    EXPECT_EQ(bytes[frame + 12], 0x80);                      // descriptor
    EXPECT_EQ(GetLE32(bytes, frame + 13), 0u);
    EXPECT_EQ(GetLE32(bytes, bytes.size() - 4), 0u);

    CVantoraDoc back;
    LoadFromBytes(bytes, back);
    EXPECT_EQ(back.GetFrameCount(), 1);
    EXPECT_EQ(back.GetBackgroundOutline()->m_dWidth, 468.0);
    EXPECT_TRUE(back.GetBackgroundItem()->GetObject()->GetBitmap());
}

TEST_F(ProjectFileTest, ProgressOfSaveAndOpen) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    ProgressLog saving;
    const Bytes bytes = SaveToBytes(doc, &saving);
    // Two frames, then the two image files.
    EXPECT_EQ(saving.positions, (std::vector<int>{10, 50, 90, 95, 100, 100}));

    ProgressLog loading;
    CVantoraDoc back;
    LoadFromBytes(bytes, back, &loading);
    ASSERT_GE(loading.positions.size(), 4u);
    EXPECT_TRUE(std::is_sorted(loading.positions.begin(), loading.positions.end()));
    EXPECT_GT(loading.positions.front(), 0);
    EXPECT_EQ(loading.positions.back(), 100);
}

TEST_F(ProjectFileTest, OnlyOurMagicAndTheTwoVersionsAreRead) {
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(100, 50, 0, 0));
    doc.AddFrame(new CAnimFrame);
    const Bytes good = SaveToBytes(doc);
    for (const char* signature :
         {"VTB 3002", "VTB 3001", "VTB#3001", "VTB#2002", "vtb#3002", "GIF89a\0\0"}) {
        SCOPED_TRACE(signature);
        Bytes bytes = good;
        std::copy(signature, signature + 8, bytes.begin());
        CVantoraDoc back;
        ExpectInvalidFile([&] { LoadFromBytes(bytes, back); });
    }
    // Each version's own reader checks it.
    CVantoraDoc back;
    CMemFile file(good, "test.vtb");
    ExpectInvalidFile([&] { LoadProject2001(file, back, nullptr); });
    ExpectInvalidFile([&] {
        CMemFile empty(Bytes{}, "test.vtb");
        LoadProject(empty, back, nullptr);
    });
}

TEST_F(ProjectFileTest, AFileEndingAnywhereEarlyIsInvalid) {
    CVantoraDoc doc;
    BuildRichDocument(doc);
    const Bytes bytes = SaveToBytes(doc);
    // Every length up to the end of the first frame's objects, then a stride through the rest
    // (the image table's rows).
    for (size_t length = 0; length < bytes.size(); length += length < 4000 ? 1 : 97) {
        SCOPED_TRACE(length);
        CVantoraDoc back;
        ExpectInvalidFile(
            [&] { LoadFromBytes(Bytes(bytes.begin(), bytes.begin() + length), back); });
    }
}

TEST_F(ProjectFileTest, GlowRangeOutsideItsRangeAndNamePadding) {
    struct SCase {
        int32_t range;
        int32_t read;
        const char* name;
    };
    const SCase cases[] = {{0, 50, "Odd"},
                           {1, 1, "Even"},
                           {100, 100, ""},
                           {101, 50, "Seven77"},
                           {-7, 50, "Shape - 1"}};
    CVantoraDoc doc;
    ASSERT_TRUE(doc.CreateNewBanner(100, 50, 0, 0));
    auto* frame = new CAnimFrame;
    doc.AddFrame(frame);
    for (const SCase& c : cases) {
        auto* box = CreateShapePathGear(PathGearType::Rectangle, 10, 10);
        CObjItem* item = AddObject(*frame, NewPlainShape(box), CDibObject::kShape, c.name);
        item->GetObject()->m_nGlowRange = c.range;
    }
    const Bytes bytes = SaveToBytes(doc);
    // A name of odd length is followed by one zero byte, one of even length by none.
    for (const SCase& c : cases) {
        const std::string name = c.name;
        const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end()) -
                        bytes.begin() + std::ptrdiff_t(name.size());
        if (name.empty())
            continue;
        EXPECT_EQ(bytes[size_t(at) - name.size() - 2], name.size()) << name;
        const size_t next = size_t(at) + name.size() % 2;
        EXPECT_EQ(GetLE32(bytes, next), 0u) << name; // the shadow style follows
        if (name.size() % 2) {
            EXPECT_EQ(bytes[size_t(at)], 0) << name;
        }
    }
    CVantoraDoc back;
    LoadFromBytes(bytes, back);
    int i = 0;
    for (const CObjItem* item : back.GetFrame(0)->m_ObjList) {
        EXPECT_EQ(item->GetObject()->m_nGlowRange, cases[i].read) << cases[i].range;
        EXPECT_EQ(item->GetObject()->m_strName, cases[i].name);
        ++i;
    }
}
