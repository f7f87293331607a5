// Version-2001 project files, written by hand from their record layouts: shapes without
// outline, the old fill record, image elements without origin; and what they become.
#include "Project2001Builder.h"
#include "ProjectDocBuilder.h"

namespace {

class Project2001Test : public ProjectDocFixture {
protected:
    void SetUp() override {
        a = NewFileImage("C:\\old\\a.gif", 9, 7, 11);
        b = NewFileImage("C:\\old\\texture.jpg", 6, 6, 12);
        // Build2001Project puts both sources in a local table that drops its references on return.
        // The fixture's own references keep them alive for the pixel comparisons in the tests, and
        // TearDown gives them back.
        a->AddRef();
        b->AddRef();
        gradient = app.m_GradientPresets[5];
        picture = MakeTestImage(12, 8, 13);
        // Comes last because the file is built from the gradient, the sources and the picture set
        // up above.
        bytes = Build2001Project(gradient, *a, *b, picture.get());
    }
    void TearDown() override {
        a->Release();
        b->Release();
    }

    CFileImageSource* a = nullptr;
    CFileImageSource* b = nullptr;
    CQelGradientColorsDefine gradient;
    DibPtr picture;
    Bytes bytes;
};

// Turns a gradient into its saved bytes, so two gradients can be compared through their record
// without a field-by-field check.
Bytes GradientRecord(const CQelGradientColorsDefine& gradient) {
    CMemFile file;
    gradient.Saving2000(file);
    return file.Data();
}

} // namespace

TEST_F(Project2001Test, OldShapesImagesAndFillsOpen) {
    CVantoraDoc doc;
    LoadFromBytes(bytes, doc);
    EXPECT_EQ(doc.m_nWidth, 200);
    // The value is the last field that the constructor of CProject2001Writer puts in the header.
    // Loading stores it in the application object, not in the document.
    EXPECT_EQ(AfxGetApp()->m_crJpegBackground, 0xABCDEFu);

    // The background had no outline: it covers the banner.
    ASSERT_TRUE(doc.GetBackgroundOutline());
    EXPECT_EQ(doc.GetBackgroundOutline()->GetType(), PathGearType::Rectangle);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 200.0);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dHeight, 80.0);
    const CDibObject* background = doc.GetBackgroundItem()->GetObject();
    ASSERT_TRUE(background->GetBitmap());
    EXPECT_EQ(background->GetWidth(), 200);
    // Samples the middle of the 200 x 80 banner: row 40, pixel 100, at 4 bytes per pixel in blue,
    // green, red order, which is byte 402.
    EXPECT_EQ(GetDibRow(background->GetBitmap(), 40)[4 * 100 + 2], 10); // red of RGB(10, 20, 30)

    ASSERT_EQ(doc.GetFrameCount(), 2);
    const CAnimFrame* frame0 = doc.GetFrame(0);
    EXPECT_EQ(frame0->m_wDelay, 40);
    // The count has to hold before the items are fetched by index below.
    ASSERT_EQ(frame0->m_ObjList.GetCount(), 3);

    // Other shapes get a rectangle of the item's box.
    const auto* grad = dynamic_cast<CShapeElement*>(ItemAt(frame0, 0)->GetObject()->GetContent());
    ASSERT_TRUE(grad);
    const auto* box = dynamic_cast<const CShapePathGear*>(grad->GetPathGear());
    ASSERT_TRUE(box);
    // The file stores no outline for this shape, so these four numbers come from its object
    // record, written as Object(10, 5, 30, 20, ...).
    EXPECT_EQ(box->m_dLeft, 10.0);
    EXPECT_EQ(box->m_dTop, 5.0);
    EXPECT_EQ(box->m_dWidth, 30.0);
    EXPECT_EQ(box->m_dHeight, 20.0);
    EXPECT_EQ(grad->m_dStrokeWidth, 2.0);
    EXPECT_EQ(grad->m_StrokePaint.m_nKind, RenderPaint::kSolid);
    EXPECT_EQ(grad->m_StrokePaint.m_crColor, RGB(255, 0, 0));
    EXPECT_EQ(grad->m_FillPaint.m_nKind, RenderPaint::kGradient);
    EXPECT_EQ(GradientRecord(grad->m_FillPaint.m_Gradient), GradientRecord(gradient));
    EXPECT_EQ(grad->m_FillPaint.m_nReverse, 1);
    EXPECT_EQ(grad->m_FillPaint.m_nAngle, 45);
    EXPECT_EQ(grad->m_FillPaint.m_nGradientMode, 2);
    EXPECT_TRUE(ItemAt(frame0, 0)->GetObject()->GetBitmap());

    // The image file is one source, with the table's pixels, for the fill and the pattern.
    const auto* pic = dynamic_cast<CShapeElement*>(ItemAt(frame0, 1)->GetObject()->GetContent());
    ASSERT_TRUE(pic && pic->m_FillPaint.GetImage());
    EXPECT_TRUE(SamePixels(pic->m_FillPaint.GetImage()->GetImage(), a->GetImage()));
    const auto* pat =
        dynamic_cast<CShapeElement*>(doc.GetFrame(1)->GetFirstItem()->GetObject()->GetContent());
    ASSERT_TRUE(pat);
    EXPECT_EQ(pat->m_FillPaint.m_nKind, RenderPaint::kPattern);
    // Comparing pointers proves the sharing: the file holds two separate records of image file A,
    // one for a fill in frame 0 and one for a pattern in frame 1.
    EXPECT_EQ(pat->m_FillPaint.GetPattern(), pic->m_FillPaint.GetImage());
    ASSERT_TRUE(pat->GetTexture());
    EXPECT_TRUE(SamePixels(pat->GetTexture()->GetImage(), b->GetImage()));

    // An old image element keeps the default origin.
    const auto* image = dynamic_cast<CImageElement*>(ItemAt(frame0, 2)->GetObject()->GetContent());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetFrame().m_dOriginX, 0.0);
    EXPECT_EQ(image->GetFrame().m_dOriginY, 0.0);
    EXPECT_TRUE(SamePixels(image->GetImage(), picture.get()));
}

TEST_F(Project2001Test, SavesAsTheCurrentVersionAndReadsBack) {
    CVantoraDoc doc;
    LoadFromBytes(bytes, doc);
    // Saving, copying and naming the old shapes work on their new outlines.
    const Bytes saved = SaveToBytes(doc);
    // Bytes 4 to 7 hold the version, behind the four bytes "VTB#"; the file that was loaded had
    // "2001" there.
    EXPECT_EQ(std::string(saved.begin() + 4, saved.begin() + 8), "3002");
    // Naming works on a copy because it changes m_strName, and the document has to stay as loaded
    // for the rendering comparison below. rfind with position 0 tests for a prefix.
    CDibObject copy(*doc.GetFrame(0)->GetFirstItem()->GetObject());
    copy.GetDefaultName();
    EXPECT_EQ(copy.m_strName.rfind("Shape - ", 0), 0u);

    CVantoraDoc back;
    LoadFromBytes(saved, back);
    // Saving what was just read must give identical bytes, so the conversion from the old layout
    // happens once and a further round trip changes nothing.
    EXPECT_EQ(SaveToBytes(back), saved);
    for (int i = 0; i < 2; ++i) {
        // Matching bytes only show that the second document saves alike; rendering both frames
        // also compares it with the one converted directly from the 2001 file.
        DibPtr before = RenderFrame(doc, i), after = RenderFrame(back, i);
        EXPECT_TRUE(SamePixels(before.get(), after.get())) << i;
    }
}
