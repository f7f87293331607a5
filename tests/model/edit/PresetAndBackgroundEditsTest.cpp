// The Preset Objects bar's edits on the document: preset texts and buttons made ready and centred
// on the banner, and the background filled with a built-in picture by one undoable command.
#include "common/LastOf.h"
#include "model/document/DocTestUtil.h"
#include "model/gallery/GalleryLibrary.h"

#include "model/edit/PresetObjectEdits.h"
#include "model/element/ElementBase.h"
#include "model/element/ShapeElement.h"
#include "model/image/ImageSource.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGear.h"
#include "model/project/RefHolder.h"

namespace {

// The preset pictures and one picture at each end of either background sheet.
std::vector<ResourceEntry> Entries() {
    std::vector<ResourceEntry> entries = gallerytest::PresetEntries();
    // BYTE(n) keeps the low eight bits, so 152 and 197 stay as they are while 356 becomes 100 and
    // 406 becomes 150. The four pictures therefore differ from one another.
    for (int32_t n : {152, 197, 356, 406}) {
        const std::string pack = GetImagePackName(n);
        const bool bmp = GetImagePackFileName(pack).find(".bmp") != std::string::npos;
        // The format follows the pack's own file name, so the bytes of an entry match the kind of
        // sheet its number belongs to.
        entries.push_back(
            {pack, n,
             gallerytest::Picture(bmp ? QEL_FORMAT_BMP : QEL_FORMAT_JPEG, 8, 8, BYTE(n), 20, 220)});
    }
    return entries;
}

// Copies the image as it is now, at four bytes a pixel, so a later render into the same object
// cannot change what was kept. The object must have bits; a null pointer here would be read.
std::vector<BYTE> Pixels(const CDibObject& object) {
    const size_t size = size_t(object.GetWidth()) * size_t(object.GetHeight()) * 4;
    return {object.GetBits(), object.GetBits() + size};
}

} // namespace

class PresetAndBackgroundEdits : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        // The library is installed when the fixture is constructed, before SetUp runs. Checking it
        // first keeps a failed installation from showing up later as missing presets or pictures.
        ASSERT_TRUE(library.Installed());
        app.BuildGradientPresets();
        ASSERT_TRUE(doc.CreateNewBanner(60, 30, PathGearType::Rectangle, RGB(10, 200, 30)));
    }
    CShapeElement* Background() const { return doc.GetBackgroundElement(); }
    std::string UndoText() const { return doc.m_UndoManager.GetUndoMenuState().text; }

    // Lives as long as one test's fixture, so the pictures can be loaded at any time during the
    // test.
    testpictures::CInstalledLibrary library{Entries()};
};

TEST_F(PresetAndBackgroundEdits, PresetsAreNamedRenderedAndCentredEvenWhenLargerThanTheBanner) {
    // Every preset is wider than this banner; one size keeps them inside.
    for (int size : {8, 600}) {
        // The size is written straight into the document, with no command, so the empty history
        // checked at the end speaks for the preset functions alone. The banner is 8 x 4 and then
        // 600 x 300.
        doc.m_nWidth = size;
        doc.m_nHeight = size / 2;
        for (int i = 0; i < 8; ++i) {
            for (bool text : {true, false}) {
                SCOPED_TRACE(testing::Message() << (text ? "text " : "button ") << i + 1);
                // The item is never added to a frame, so the holder keeps it for this one pass.
                TRefHolder<CObjItem> item(text ? NewPresetText(doc, i) : NewPresetButton(doc, i));
                ASSERT_TRUE(item.get());
                const CDibObject* object = item->GetObject();
                ASSERT_TRUE(object->GetBits());
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test.
                EXPECT_EQ(object->m_strName.rfind(text ? "Text - " : "Shape - ", 0), 0u);
                const int w = object->GetWidth(), h = object->GetHeight();
                // Halves rounded toward zero: never further left or up than the exact centre
                // allows.
                EXPECT_EQ(item->m_nX, (size - w) / 2);
                // Integer division drops the fraction toward zero. On the 4 high banner an object
                // 21 high gives (4 - 21) / 2 = -8, where rounding down would give -9.
                EXPECT_EQ(item->m_nY, (size / 2 - h) / 2);
                if (size == 8)
                    EXPECT_LT(item->m_nX, 0);
                else
                    EXPECT_GT(item->m_nX, 0);
                // The outline went with the image: a new render lands where the item stands.
                POINT origin{};
                object->GetContent()->GetRenderOrigin(&origin);
                EXPECT_EQ(origin.x, item->m_nX);
                EXPECT_EQ(origin.y, item->m_nY);
            }
        }
    }
    // The valid indexes are 0 to 7. The values just outside at either end return null instead of
    // an item.
    EXPECT_EQ(NewPresetText(doc, 8), nullptr);
    EXPECT_EQ(NewPresetButton(doc, -1), nullptr);
    // Making a preset records nothing, because the item is not yet part of the document.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

// The two command ranges have different offsets: 42204 - 152 and 42249 - 197 are both 42052, while
// 43356 - 356 and 43406 - 406 are both 43000. Testing both ends of each range catches a wrong
// offset or bound.
TEST_F(PresetAndBackgroundEdits, ThumbnailCommandsPickTheirPictureByRange) {
    const struct {
        UINT id;
        int32_t number;
    } cases[] = {{42204, 152}, {42249, 197}, {43356, 356}, {43406, 406}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(doc.OnFillByImageIndex(c.id));
        // The cast gives null when the paint holds no image or another kind of source, so it is
        // asserted before the number is read.
        const auto* image = dynamic_cast<CResImageSource*>(Background()->m_FillPaint.GetImage());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetImageNumber(), c.number);
        EXPECT_EQ(Background()->m_FillPaint.m_nKind, RenderPaint::kImage);
    }
    EXPECT_EQ(UndoText(), "Undo Modify Fill Image");
    // One step for each of the four fills; the history does not merge them, and creating the
    // banner in SetUp left none.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 4);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintProperty, nullptr}));
}

TEST_F(PresetAndBackgroundEdits, TheSamePictureAgainIsAStepAndUndoRendersWhatItRestores) {
    // The pointer is taken once and used to the end, so the fill, Undo and Redo must all render
    // into this same object.
    CDibObject* drawable = doc.GetBackgroundItem()->GetObject();
    const std::vector<BYTE> solid = Pixels(*drawable);
    ASSERT_TRUE(doc.OnFillByImageIndex(42204));
    const std::vector<BYTE> pictured = Pixels(*drawable);
    // Without this difference the later pixel comparisons would prove nothing.
    EXPECT_NE(pictured, solid);
    // Kept to compare identity: an equal picture loaded a second time would have another address.
    CImageSource* source = Background()->m_FillPaint.GetImage();

    // The picture in use is shared, not loaded again.
    ASSERT_TRUE(doc.OnFillByImageIndex(42204));
    EXPECT_EQ(Background()->m_FillPaint.GetImage(), source);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 2);
    // This takes back the second fill, whose earlier state was the same picture, so nothing
    // visible may change.
    doc.OnEditUndo();
    EXPECT_EQ(Background()->m_FillPaint.m_nKind, RenderPaint::kImage);
    EXPECT_EQ(Background()->m_FillPaint.GetImage(), source);
    EXPECT_EQ(Pixels(*drawable), pictured);

    doc.OnEditUndo();
    EXPECT_EQ(Background()->m_FillPaint.m_nKind, RenderPaint::kSolid);
    EXPECT_EQ(Background()->m_FillPaint.GetImage(), nullptr);
    EXPECT_EQ(Pixels(*drawable), solid);
    doc.OnEditRedo();
    // After both undos the background no longer refers to the picture, yet Redo must bring back
    // the very same source, not a fresh copy.
    EXPECT_EQ(Background()->m_FillPaint.GetImage(), source);
    EXPECT_EQ(Pixels(*drawable), pictured);
}

TEST_F(PresetAndBackgroundEdits, NoPictureOrNoBackgroundChangesNothing) {
    // 42205 asks for picture 153, which this library lacks: that is said.
    EXPECT_FALSE(doc.OnFillByImageIndex(42205));
    EXPECT_EQ(Background()->m_FillPaint.m_nKind, RenderPaint::kSolid);
    EXPECT_EQ(messages, std::vector<std::string>{"The built-in picture cannot be loaded."});
    // Emptied so that the last check covers just the call without a background, which fails
    // silently, unlike the missing picture.
    messages.clear();
    doc.SetBackgroundItem(nullptr);
    EXPECT_FALSE(doc.OnFillByImageIndex(42204));
    // Covers both refused calls: neither may leave a step or mark the document as modified.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.empty());
}
