// Built-in pictures come from the program's own data: with the private temporary folder removed,
// or no file of the process allowed to grow, the presets, the background, the pages' textures
// and patterns and an opened project show the pixels they show with a working folder, and a
// project saved then keeps its pictures.
#include "common/FullDisk.h"
#include "model/document/DocTestUtil.h"
#include "model/gallery/GalleryLibrary.h"
#include "model/project/ProjectDocBuilder.h"

#include "model/edit/PresetObjectEdits.h"
#include "model/element/ShapeElement.h"
#include "model/project/RefHolder.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace {

// The conditions Make can create before it makes its pictures: kWorking changes nothing, kRemoved
// deletes the private temporary folder, and kFull puts a file size limit on the process.
enum class ETempState { kWorking, kRemoved, kFull };

// The whole DIB: header, palette and pixels.
std::vector<BYTE> DibBytesOf(const BITMAPINFOHEADER* dib) {
    // A null DIB becomes an empty vector, so a picture that was not made shows as an empty row,
    // which the first test rejects for the working state, instead of a crash.
    if (!dib)
        return {};
    const BYTE* p = reinterpret_cast<const BYTE*>(dib);
    return {p, p + GetDibTotalSize(dib)};
}

// The presets' pictures and background 152.
std::vector<ResourceEntry> PresetAndBackgroundEntries() {
    std::vector<ResourceEntry> entries = gallerytest::PresetEntries();
    // The picture is 24 by 12, so the largest values are 23 * 10 = 230 and 11 * 20 = 220, and no
    // BYTE cast wraps. JPEG is lossy, so the tests compare one run's pixels with another's and not
    // with these numbers.
    entries.push_back({GetImagePackName(152), 152,
                       testpictures::EncodePicture(QEL_FORMAT_JPEG, 24, 12, [](int x, int y) {
                           return std::array<BYTE, 3>{BYTE(x * 10), BYTE(y * 20), 90};
                       })});
    return entries;
}

// Gives 0 for a null source, a source of another class and a resource picture of another kind, so
// 0 stands for "no built-in picture" in the tests below.
int32_t BuiltinNumberOf(const CImageSource* source) {
    const auto* res = dynamic_cast<const CResImageSource*>(source);
    return res && res->GetKind() == CImageSource::kBuiltin ? res->GetImageNumber() : 0;
}

// A folder of the test's own outside the private one, which the test removes.
class CProjectFolder {
public:
    CProjectFolder() {
        // mkdtemp writes the final name over the X's in place, which is why it gets the string's
        // own buffer. If it fails, m_path stays empty and Made() reports that to SetUp.
        std::string pattern = (std::filesystem::temp_directory_path() / "builtin-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CProjectFolder() {
        // The overload with an error code reports failure without throwing, as a destructor must
        // not let an exception out.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string PathOf(const char* name) const { return (m_path / name).string(); }
    bool Made() const { return !m_path.empty(); }

private:
    std::filesystem::path m_path;
};

} // namespace

// SetUp saves a small project that has picture 152 as its background, and both tests open that
// file later. Make runs the same series of picture uses under one temporary folder state and
// returns the bytes by name, so that whole runs can be compared.
class BuiltinPicturesWithoutTempFolder : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs without
        // its pictures or its folder.
        ASSERT_TRUE(m_library.Installed());
        ASSERT_TRUE(m_folder.Made());
        app.BuildGradientPresets();
        // A project whose background is built-in picture 152, saved with a working folder.
        CVantoraDoc saved;
        ASSERT_TRUE(saved.CreateNewBanner(60, 30, PathGearType::Rectangle, RGB(10, 200, 30)));
        // The frame is needed later: Make renders frame 0 of the opened project and adds an item
        // to it.
        saved.AddFrame(new CAnimFrame);
        ASSERT_TRUE(saved.OnFillByImageIndex(42204));
        ASSERT_TRUE(saved.OnSaveDocument(m_folder.PathOf("background.vtb")));
    }
    CShapeElement* Background() const { return doc.GetBackgroundElement(); }

    // What each use of a built-in picture shows in the state: rows by name.
    std::map<std::string, std::vector<BYTE>> Make(ETempState state) {
        std::map<std::string, std::vector<BYTE>> made;
        CVantoraDoc banner;
        EXPECT_TRUE(banner.CreateNewBanner(60, 30, PathGearType::Rectangle, RGB(10, 200, 30)));
        CVantoraDoc opened;
        {
            // The optional holds a limit in the kFull state alone. The end of this block lifts it,
            // so that the saves below can write their files.
            std::optional<CFileSizeLimit> full;
            if (state == ETempState::kRemoved)
                std::filesystem::remove_all(GetPrivateTempFolder());
            if (state == ETempState::kFull) {
                full.emplace(1);
                EXPECT_TRUE(full->IsSet());
            }
            // The preset functions return null when a picture cannot be loaded, so each result is
            // tested before its bitmap is read.
            TRefHolder<CObjItem> text(NewPresetText(banner, 1)); // pattern fill
            made["preset text 2"] =
                DibBytesOf(text.get() ? text->GetObject()->GetBitmap() : nullptr);
            TRefHolder<CObjItem> button(NewPresetButton(banner, 0)); // texture 205
            made["preset button 1"] =
                DibBytesOf(button.get() ? button->GetObject()->GetBitmap() : nullptr);
            EXPECT_TRUE(banner.OnFillByImageIndex(42204));
            made["background"] = DibBytesOf(banner.GetBackgroundItem()->GetObject()->GetBitmap());
            for (int32_t number : {211, 295}) {
                TRefPtr<CResImageSource> source(banner.GetBuiltinImageForEdit(number));
                made["page picture " + std::to_string(number)] =
                    DibBytesOf(source ? source->GetImage() : nullptr);
            }
            // The file lies in the test's own folder, so it is still there when the private one is
            // removed, and reading it is not hindered by a limit on file growth.
            EXPECT_TRUE(opened.OnOpenDocument(m_folder.PathOf("background.vtb")));
            made["opened project"] = DibBytesOf(RenderFrame(opened, 0).get());
            // The preset text goes into the opened project.
            if (text.get())
                opened.GetFrame(0)->m_ObjList.AddTail(text.get());
        }
        // The size limit is gone here, but the pictures in the project were loaded or made while
        // it was in force.
        EXPECT_TRUE(opened.OnSaveDocument(m_folder.PathOf("again.vtb")));
        CVantoraDoc again;
        EXPECT_TRUE(again.OnOpenDocument(m_folder.PathOf("again.vtb")));
        const CObjItem* text = again.GetFrame(0)->GetFirstItem();
        // The numbers are read back from the reopened file and stored as text bytes to fit the
        // map. A background of 152 and a pattern of 295 give "152 295"; with the text item lost it
        // would be "152 0".
        const std::string numbers =
            std::to_string(BuiltinNumberOf(again.GetBackgroundElement()->m_FillPaint.GetImage())) +
            " " +
            std::to_string(text ? BuiltinNumberOf(ShapeOf(text)->m_FillPaint.GetPattern()) : 0);
        made["saved project's pictures"] = {numbers.begin(), numbers.end()};
        made["saved project"] = DibBytesOf(RenderFrame(again, 0).get());
        // The streamed part is evaluated on failure alone, so front() is not called on an empty
        // list.
        EXPECT_TRUE(messages.empty()) << messages.front();
        return made;
    }

    testpictures::CInstalledLibrary m_library{PresetAndBackgroundEntries()};
    CProjectFolder m_folder;
};

TEST_F(BuiltinPicturesWithoutTempFolder, PicturesAreThoseOfAWorkingFolder) {
    const auto working = Make(ETempState::kWorking);
    // Without this check, two runs that both made nothing would compare as equal.
    for (const auto& [name, bytes] : working)
        EXPECT_FALSE(bytes.empty()) << name;
    const std::string numbers = "152 295";
    EXPECT_EQ(working.at("saved project's pictures"),
              std::vector<BYTE>(numbers.begin(), numbers.end()));
    for (ETempState state : {ETempState::kRemoved, ETempState::kFull}) {
        SCOPED_TRACE(state == ETempState::kRemoved ? "folder removed" : "no file may grow");
        const auto made = Make(state);
        // Make fills the same rows in each state, so at() finds each name. Comparing inside
        // EXPECT_TRUE keeps a failure down to the row's name, without a dump of both pictures.
        for (const auto& [name, bytes] : working)
            EXPECT_TRUE(made.at(name) == bytes) << name;
    }
}

// A damaged data file: what needs a missing picture is refused and said; a project that uses
// one opens without it, says so, and keeps naming it when saved again.
TEST_F(BuiltinPicturesWithoutTempFolder, WhatCannotBeMadeIsRefusedWithAMessage) {
    const std::string kPictureText = "The built-in picture cannot be loaded.";
    const std::string kPresetText =
        "The preset cannot be added: its built-in picture cannot be loaded.";
    ASSERT_TRUE(doc.CreateNewBanner(60, 30, PathGearType::Rectangle, RGB(10, 200, 30)));
    doc.AddFrame(new CAnimFrame);
    {
        // This library holds just the first preset entry, so pictures 152, 205, 211 and 295 cannot
        // be loaded until the block ends.
        testpictures::CInstalledLibrary damaged({gallerytest::PresetEntries().front()});
        ASSERT_TRUE(damaged.Installed());
        EXPECT_EQ(NewPresetText(doc, 1), nullptr) << "pattern 295";
        EXPECT_EQ(NewPresetButton(doc, 0), nullptr) << "texture 205";
        EXPECT_EQ(messages, (std::vector<std::string>{kPresetText, kPresetText}));
        TRefHolder<CObjItem> gradient(NewPresetText(doc, 0));
        EXPECT_TRUE(gradient.get()) << "a preset without pictures is made";
        // Cleared so that the next comparison counts just the messages of the two calls that
        // follow it.
        messages.clear();

        EXPECT_EQ(doc.GetBuiltinImageForEdit(211), nullptr);
        EXPECT_FALSE(doc.OnFillByImageIndex(42204));
        // The refused fill leaves the solid paint of the new banner in place, and no undo step is
        // recorded for it or for the refused presets.
        EXPECT_EQ(Background()->m_FillPaint.m_nKind, RenderPaint::kSolid);
        EXPECT_EQ(messages, (std::vector<std::string>{kPictureText, kPictureText}));
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        messages.clear();

        CVantoraDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(m_folder.PathOf("background.vtb")));
        EXPECT_EQ(messages, std::vector<std::string>{
                                "Some built-in pictures of the project 'background.vtb' cannot "
                                "be loaded: the objects that use them are shown without them."});
        EXPECT_EQ(opened.GetFrameCount(), 1);
        // Saved while picture 152 still cannot be loaded, so the number has to reach the new file
        // without the picture's data.
        EXPECT_TRUE(opened.OnSaveDocument(m_folder.PathOf("again.vtb")));
    }
    // Installed after the damaged library has gone out of scope. The picture loads again from the
    // number kept in the file.
    testpictures::CInstalledLibrary repaired(PresetAndBackgroundEntries());
    messages.clear();
    CVantoraDoc again;
    ASSERT_TRUE(again.OnOpenDocument(m_folder.PathOf("again.vtb")));
    const CImageSource* fill = again.GetBackgroundElement()->m_FillPaint.GetImage();
    EXPECT_EQ(BuiltinNumberOf(fill), 152);
    EXPECT_TRUE(fill && fill->GetImage());
    EXPECT_TRUE(messages.empty());
}
