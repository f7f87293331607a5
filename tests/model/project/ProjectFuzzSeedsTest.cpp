// Seeds of the project-file and clipboard-block fuzz targets: the files and blocks the tests
// build, valid and cut short.
#include "Project2001Builder.h"
#include "ProjectDocBuilder.h"

#include "fuzz/FuzzSeed.h"
#include "fuzz/targets/clipboard_block.h"
#include "model/project/ClipboardFormat.h"

namespace {

// Builds documents in memory, turns them into bytes and hands these to WriteFuzzSeed under a
// target name and a seed name. The rich document serves both targets: it is saved as a project
// file, then its frames are written one by one as clipboard blocks. Truncated copies of these give
// the targets input that ends too early.
class ProjectFuzzSeeds : public ProjectDocFixture {};

// The division rounds down, so 7 bytes give the first 3 and an empty input gives an empty result.
Bytes Half(const Bytes& bytes) {
    return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
}

// Leaves the frame with all its objects selected, as nothing here restores m_SelList. AddUnique
// keeps an object that was already selected from being listed twice.
Bytes BlockOf(CAnimFrame& frame) {
    for (CObjItem* item : frame.m_ObjList)
        frame.m_SelList.AddUnique(item);
    CMemFile file;
    WriteClipboardBlock(file, frame);
    return file.Data();
}

} // namespace

TEST_F(ProjectFuzzSeeds, WriteSeeds) {
    CVantoraDoc rich;
    BuildRichDocument(rich);
    const Bytes richBytes = SaveToBytes(rich);
    EXPECT_TRUE(WriteFuzzSeed("project_file", "rich", richBytes));
    EXPECT_TRUE(WriteFuzzSeed("project_file", "rich-half", Half(richBytes)));

    CVantoraDoc smallest;
    ASSERT_TRUE(smallest.CreateNewBanner(468, 60, PathGearType::Heptagon, 0xFF));
    smallest.AddFrame(new CAnimFrame);
    EXPECT_TRUE(WriteFuzzSeed("project_file", "smallest", SaveToBytes(smallest)));

    CFileImageSource* a = NewFileImage("a.gif", 3, 2, 1);
    CFileImageSource* b = NewFileImage("b.jpg", 2, 2, 2);
    // The test holds its own reference to both images across the build, so they stay valid until
    // the matching Release calls.
    a->AddRef();
    b->AddRef();
    DibPtr picture = MakeTestImage(4, 3, 3);
    EXPECT_TRUE(WriteFuzzSeed("project_file", "v2001",
                              Build2001Project(app.m_GradientPresets[1], *a, *b, picture.get())));
    a->Release();
    b->Release();

    // Blocks: the frames of the rich document, and objects on the target document's file.
    for (int i = 0; i < rich.GetFrameCount(); ++i) {
        const Bytes block = BlockOf(*rich.GetFrame(i));
        EXPECT_TRUE(WriteFuzzSeed("clipboard_block", "frame" + std::to_string(i), block));
        EXPECT_TRUE(
            WriteFuzzSeed("clipboard_block", "frame" + std::to_string(i) + "-half", Half(block)));
    }
    CVantoraDoc target;
    ClipboardFuzz::MakeDocument(target);
    CAnimFrame frame;
    CShapeElement* shape = NewPlainShape(CreateShapePathGear(PathGearType::Ellipse, 10, 8));
    shape->m_FillPaint.m_nKind = RenderPaint::kImage;
    // The texture comes from the target's own background while the fill paint gets a separate
    // image, so the block mixes a shared file with a new one.
    shape->SetTexture(target.GetBackgroundElement()->GetTexture());
    shape->m_FillPaint.SetImage(NewFileImage("other.png", 2, 3, 4));
    AddObject(frame, shape, CDibObject::kShape, "on the shared file");
    EXPECT_TRUE(WriteFuzzSeed("clipboard_block", "shared-file", BlockOf(frame)));
}
