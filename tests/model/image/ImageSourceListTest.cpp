#include "model/image/ImageSourceList.h"

#include <gtest/gtest.h>

#include <vector>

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

// Two sources may name one image: a lookup finds the one listed first, then the other once the
// first has gone; iteration keeps the order of adding whatever the lookups do.
TEST(ImageSourceList, LookupsFindTheFirstListedOfOneIdentity) {
    CImageSourceList list;
    auto* fileA = new CFileImageSource(7, 1, "x.png");
    auto* fileB = new CFileImageSource(7, 1, "x.png");
    auto* resA = new CResImageSource(280);
    auto* resB = new CResImageSource(280);
    auto* pairA = new CResImageSource(3, 4);
    auto* pairB = new CResImageSource(3, 4);
    const std::vector<CImageSource*> order{fileB, resA, pairB, fileA, resB, pairA};
    for (CImageSource* source : order)
        list.AddUnique(source);
    EXPECT_EQ(std::vector<CImageSource*>(list.begin(), list.end()), order);
    EXPECT_EQ(list.FindFile(7, 1, "x.png"), fileB);
    EXPECT_EQ(list.FindResource(280), resA);
    EXPECT_EQ(list.FindPair(3, 4), pairB);

    list.Remove(fileB);
    list.Remove(resA);
    list.Remove(pairB);
    EXPECT_EQ(list.FindFile(7, 1, "x.png"), fileA);
    EXPECT_EQ(list.FindResource(280), resB);
    EXPECT_EQ(list.FindPair(3, 4), pairA);
    // A source added again goes to the end, behind the one of its identity still listed.
    auto* fileC = new CFileImageSource(7, 1, "x.png");
    list.AddUnique(fileC);
    EXPECT_EQ(list.FindFile(7, 1, "x.png"), fileA);
    list.Remove(fileA);
    EXPECT_EQ(list.FindFile(7, 1, "x.png"), fileC);

    list.ReleaseAll();
    EXPECT_EQ(list.FindFile(7, 1, "x.png"), nullptr);
    EXPECT_EQ(list.FindResource(280), nullptr);
    EXPECT_EQ(list.FindPair(3, 4), nullptr);
}

TEST(ImageSource, DetachHandsTheImageOver) {
    CResImageSource source(200);
    source.SetImage(CreateDibImage(2, 2, 32, 0));
    DibPtr image(source.DetachImage());
    EXPECT_NE(image, nullptr);
    EXPECT_EQ(source.GetImage(), nullptr);
}
