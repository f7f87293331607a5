#include "model/image/ImageSourceList.h"

#include <gtest/gtest.h>

TEST(ImageSourceList, HoldsOneReferencePerSourceUntilRemovedOrDestroyed) {
    auto* file = new CFileImageSource(1234, 99, "/img/a.png");
    auto* builtin = new CResImageSource(280);
    auto* pair = new CResImageSource(3, 4);
    file->AddRef(); // the test's own reference
    {
        CImageSourceList list;
        EXPECT_TRUE(list.AddUnique(file));
        EXPECT_FALSE(list.AddUnique(file));
        list.AddUnique(builtin);
        list.AddUnique(pair);
        EXPECT_EQ(file->GetRefCount(), 2);
        EXPECT_TRUE(list.Remove(builtin)); // released and freed here
        EXPECT_FALSE(list.Remove(builtin));
        EXPECT_EQ(list.size(), 2u);
    }
    EXPECT_EQ(file->GetRefCount(), 1);
    file->Release();
}

TEST(ImageSource, DetachHandsTheImageOver) {
    CResImageSource source(200);
    source.SetImage(CreateDibImage(2, 2, 32, 0));
    DibPtr image(source.DetachImage());
    EXPECT_NE(image, nullptr);
    EXPECT_EQ(source.GetImage(), nullptr);
}
