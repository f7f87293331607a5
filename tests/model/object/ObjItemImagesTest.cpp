// The shared images an item's drawable uses: finding them by number or file key, collecting the
// files in use, and giving them pixels or binding them to a store's sources.
#include "ObjectTestUtil.h"

#include "model/element/ShapeElement.h"
#include "model/image/ImageSourceList.h"

#include <gtest/gtest.h>

namespace {

// An item showing a shape element, and handles on its parts.
struct ShapeItem {
    // Builds the chain from item to drawable to shape element. The shape pointer is a plain one,
    // usable only while item keeps that chain alive.
    ShapeItem() {
        shape = new CShapeElement;
        shape->SetPathGear(NewBox(0, 0, 4, 4));
        auto* object = new CDibObject(CDibObject::kShape);
        object->SetContent(shape);
        item = Hold(NewItem(object, 0, 0));
    }
    Ref<CObjItem> item;
    CShapeElement* shape;
};

// Every source made here has the same two numbers in its key, so the path alone tells them apart.
// With withPixels set, the source takes over a 2 x 2 image; otherwise it has a key but no pixels,
// as a source does before resolving or binding.
CFileImageSource* NewFileSource(const char* path, bool withPixels = false) {
    auto* source = new CFileImageSource(1234, 99, path);
    if (withPixels)
        source->SetImage(Filled32(2, 2, 0xFF010203).release());
    return source;
}

// Each source has its own number, so the pointer returned shows which slot was searched.
TEST(ObjItemImages, FindBuiltinImageLooksAtTextureThenFillThenStroke) {
    ShapeItem s;
    auto* texture = new CResImageSource(4);
    auto* fillPattern = new CResImageSource(5);
    auto* strokeImage = new CResImageSource(6);
    auto* pair = new CResImageSource(7, 1);
    s.shape->SetTexture(texture);
    s.shape->m_FillPaint.SetPattern(fillPattern); // whatever the paint's kind
    s.shape->m_StrokePaint.SetImage(strokeImage);
    s.shape->m_StrokePaint.SetPattern(pair);
    EXPECT_EQ(s.item->FindBuiltinImage(4), texture);
    EXPECT_EQ(s.item->FindBuiltinImage(5), fillPattern);
    EXPECT_EQ(s.item->FindBuiltinImage(6), strokeImage);
    EXPECT_EQ(s.item->FindBuiltinImage(7), nullptr); // a pair of numbers is not built-in
    EXPECT_EQ(s.item->FindBuiltinImage(8), nullptr);

    // Drawables of other kinds are searched for their texture only.
    s.item->GetObject()->m_nKind = CDibObject::kImage;
    EXPECT_EQ(s.item->FindBuiltinImage(5), nullptr);
    EXPECT_EQ(s.item->FindBuiltinImage(4), texture);
    Ref<CObjItem> bare = Hold(new CObjItem);
    EXPECT_EQ(bare->FindBuiltinImage(4), nullptr);
}

// Each failing lookup changes one part of the key: the path's case, then the second number, then
// the first.
TEST(ObjItemImages, FindFileImageComparesTheWholeKey) {
    ShapeItem s;
    CFileImageSource* fill = NewFileSource("a.png");
    s.shape->m_FillPaint.SetImage(fill);
    EXPECT_EQ(s.item->FindFileImage(1234, 99, "a.png"), fill);
    EXPECT_EQ(s.item->FindFileImage(1234, 99, "A.png"), nullptr);
    EXPECT_EQ(s.item->FindFileImage(1234, 98, "a.png"), nullptr);
    EXPECT_EQ(s.item->FindFileImage(1235, 99, "a.png"), nullptr);
    // A second source with the same key now sits in the texture slot. The lookup returns it
    // instead of the fill image, because the texture is searched first.
    CFileImageSource* texture = NewFileSource("a.png");
    s.shape->SetTexture(texture);
    EXPECT_EQ(s.item->FindFileImage(1234, 99, "a.png"), texture);
}

TEST(ObjItemImages, CollectFileImagesByThePaintsKinds) {
    ShapeItem s;
    CFileImageSource* texture = NewFileSource("t.png");
    CFileImageSource* fillImage = NewFileSource("f.png");
    CFileImageSource* fillPattern = NewFileSource("unused.png");
    CFileImageSource* strokePattern = NewFileSource("s.png");
    s.shape->SetTexture(texture);
    s.shape->m_FillPaint.m_nKind = RenderPaint::kImage;
    s.shape->m_FillPaint.SetImage(fillImage);
    s.shape->m_FillPaint.SetPattern(fillPattern); // not the current kind
    s.shape->m_StrokePaint.m_nKind = RenderPaint::kPattern;
    s.shape->m_StrokePaint.SetPattern(strokePattern);
    // This image is left out twice over: the stroke's kind is pattern, and the source is not a
    // file image.
    s.shape->m_StrokePaint.SetImage(new CResImageSource(3));

    CImageSourceList list;
    s.item->CollectFileImages(list);
    s.item->CollectFileImages(list); // each source once
    std::vector<CImageSource*> got(list.begin(), list.end());
    EXPECT_EQ(got, (std::vector<CImageSource*>{texture, fillImage, strokePattern}));
    // One reference belongs to the paint and one to the list. Adding the source again on the
    // second pass would make it 3.
    EXPECT_EQ(fillImage->GetRefCount(), 2);

    // A built-in texture in use is not collected.
    s.shape->SetTexture(new CResImageSource(1));
    // The stroke now uses its image, the built-in source 3, so its file pattern drops out. With a
    // built-in texture as well, only the fill image is left to collect.
    s.shape->m_StrokePaint.m_nKind = RenderPaint::kImage;
    CImageSourceList only;
    s.item->CollectFileImages(only);
    EXPECT_EQ(std::vector<CImageSource*>(only.begin(), only.end()),
              (std::vector<CImageSource*>{fillImage}));
}

TEST(ObjItemImages, ResolveGivesPixelsThatStayWithOneOwnerEach) {
    ShapeItem s;
    CFileImageSource* used = NewFileSource("a.png");
    s.shape->SetTexture(used);
    s.shape->m_FillPaint.m_nKind = RenderPaint::kImage;
    s.shape->m_FillPaint.SetImage(used); // the same source twice
    CImageSourceList table;
    CFileImageSource* loaded = NewFileSource("a.png", true);
    table.AddUnique(loaded);
    table.AddUnique(NewFileSource("b.png", true));
    // The table's a.png matches by key and has pixels, so the pending source receives its own
    // copy: equal pixels at a different address. Sharing one bitmap would leave the item with
    // freed memory once the table is released.
    s.item->ResolveFileImageIds(table);
    ASSERT_NE(used->GetImage(), nullptr);
    EXPECT_NE(used->GetImage(), loaded->GetImage());
    EXPECT_EQ(Pixels(used->GetImage()), Pixels(loaded->GetImage()));
    // The table's sources go with the table; the item's pixels stay.
    table.ReleaseAll();
    EXPECT_EQ(GetPx(used->GetImage(), 1, 1), 0xFF010203u);
    // Resolving fills the existing source in place. Binding, tested below, puts another source in
    // the slot instead.
    EXPECT_EQ(s.shape->GetTexture(), used);
}

TEST(ObjItemImages, BindReplacesSourcesWithoutPixels) {
    ShapeItem s;
    CFileImageSource* pending = NewFileSource("a.png");
    CFileImageSource* loaded = NewFileSource("b.png", true);
    s.shape->SetTexture(pending);
    s.shape->m_StrokePaint.m_nKind = RenderPaint::kPattern;
    s.shape->m_StrokePaint.SetPattern(pending);
    s.shape->m_FillPaint.m_nKind = RenderPaint::kImage;
    s.shape->m_FillPaint.SetImage(loaded);
    // Keeps the pending source alive after both slots let go of it, so its count can still be
    // read. The count falls from 3 to 1 during the bind.
    Ref<CImageSource> watch = Hold<CImageSource>(pending);

    CImageSourceList document;
    CFileImageSource* shared = NewFileSource("a.png", true);
    document.AddUnique(shared);
    // This key matches the fill's source too, so the fill stays unchanged because it has pixels,
    // not because the document lacks a match.
    document.AddUnique(NewFileSource("b.png", true));
    s.item->BindFileImages(document);
    EXPECT_EQ(s.shape->GetTexture(), shared);
    EXPECT_EQ(s.shape->m_StrokePaint.GetPattern(), shared);
    EXPECT_EQ(s.shape->m_FillPaint.GetImage(), loaded); // it had pixels already
    // The document list, the texture slot and the stroke pattern each hold one reference.
    EXPECT_EQ(shared->GetRefCount(), 3);
    EXPECT_EQ(pending->GetRefCount(), 1); // only the watch holds it now
}

} // namespace
