// Values that would make an object pass the document's limits are refused before the edit, with
// the limit named, and the object stays as it was.
#include "model/commands/PropertyLimits.h"

#include "model/commands/BevelCmds.h"
#include "model/commands/PaintCmds.h"
#include "model/commands/PropertyCmdTestUtil.h"
#include "model/limits/DocLimits.h"
#include "model/outline/PlainShapes.h"

#include <cmath>

namespace {

class PropertyLimits : public PropertyCmdFixture {
protected:
    // A rectangle just within the render limit with a stroke of 1.
    CObjItem* NearLimitShape() {
        // The floor keeps side * side within kMaxPixels, and the 12 taken off leaves room for what
        // a stroke adds around the outline: a width of 2 still fits, one of 100 does not.
        const double side = std::floor(std::sqrt(DocLimits::kMaxPixels)) - 12;
        auto* element = NewShape(Boxed(new CRectanglePathGear, 0, 0, side, side));
        element->m_dStrokeWidth = 1;
        auto* object = new CDibObject(CDibObject::kShape);
        object->SetContent(element);
        return NewItem(object, 0, 0);
    }
};

} // namespace

TEST_F(PropertyLimits, StrokeThatGrowsTheRenderPastTheLimitIsRefused) {
    ASSERT_TRUE(doc.OnNewDocument());
    Ref<CObjItem> item = Hold(NearLimitShape());
    // CanTakeValue asks without editing. The accepted 2.0 must leave no message, so the single
    // message counted below belongs to the refused 100.0.
    EXPECT_TRUE(CanTakeValue<CModifyBorderWidthCmd>(&doc, item.get(), 2.0));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(CanTakeValue<CModifyBorderWidthCmd>(&doc, item.get(), 100.0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], DescribeLimit(ELimit::kPixels));
    // Still the 1 set by NearLimitShape: neither the accepted 2.0 nor the refused 100.0 was
    // written to the element.
    EXPECT_EQ(OwnerOf<CShapeElement>(*item)->m_dStrokeWidth, 1.0);
    // The same value needs no answer.
    EXPECT_TRUE(CanTakeValue<CModifyBorderWidthCmd>(&doc, item.get(), 1.0));
}

TEST_F(PropertyLimits, PictureBeyondTheLimitIsRefusedAndTheOldOneKept) {
    ASSERT_TRUE(doc.OnNewDocument());
    Ref<CObjItem> item = Hold(NewPlacedItem(NewShape(Boxed(new CRectanglePathGear, 0, 0, 20, 10))));
    auto* small = new CFileImageSource(1, 1, "small.png");
    small->SetImage(CreateDibImage(4, 4, 32, 0));
    OwnerOf<CShapeElement>(*item)->SetTexture(small);
    Ref<CImageSource> huge = Hold<CImageSource>(new CFileImageSource(2, 2, "huge.png"));
    // One row, one pixel longer than kMaxSide, so the length of a side is what refuses it.
    huge->SetImage(CreateDibImage(DocLimits::kMaxSide + 1, 1, 32, 0));

    EXPECT_FALSE(CanTakeValue<CModifyTextureCmd>(&doc, item.get(), huge.get()));
    EXPECT_FALSE(CanTakeValue<CModifyFilledPatternCmd>(&doc, item.get(),
                                                       {RenderPaint::kPattern, huge.get()}, 0));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(ElementOf(*item)->GetTexture(), small);
    EXPECT_EQ(OwnerOf<CShapeElement>(*item)->m_FillPaint.GetPattern(), nullptr);
    // The test's own Hold is the one reference left, so neither refused command kept hold of the
    // picture.
    EXPECT_EQ(huge->GetRefCount(), 1);
}
