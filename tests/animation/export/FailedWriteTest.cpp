// Saves and exports onto a disk that fills up: each reports the failure, the document stays as
// it was, a file there before is byte for byte the same, and no new file is left beside it.
#include "ExportTestUtil.h"

#include "animation/export/DocumentExport.h"
#include "common/FullDisk.h"
#include "model/document/VantoraDoc.h"
#include "model/outline/PathGear.h"

#include <sstream>

namespace fs = std::filesystem;

namespace {

// Pixels no GIF or PNG packs small: the files outgrow the stream's buffer many times over.
DibPtr NoiseImage(int w, int h, uint32_t seed) {
    return MakeImage(w, h, [&seed](int, int) {
        seed = seed * 1664525u + 1013904223u;
        return 0xFF000000u | (seed >> 8);
    });
}

// What the user has of the document: its frames, their objects and delays, its name and
// whether it is modified.
std::string DescribeDocument(const CVantoraDoc& doc) {
    std::ostringstream s;
    s << doc.GetPathName() << " " << doc.IsModified() << " " << doc.m_nWidth << "x"
      << doc.m_nHeight;
    for (const CAnimFrame* frame : doc.GetFrames())
        s << " [" << frame->m_ObjList.GetCount() << " " << frame->m_wDelay << "]";
    return s.str();
}

} // namespace

class FailedWrite : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        doc.m_nWidth = 96;
        doc.m_nHeight = 64;
        ASSERT_TRUE(doc.CreateNewBanner(96, 64, PathGearType::Rectangle, RGB(250, 250, 250)));
        for (int i = 0; i < 3; ++i) {
            frames[i] = AppendFrame(doc, WORD(10 * (i + 1)));
            PlaceImage(frames[i], NoiseImage(96, 64, uint32_t(i + 1)), 0, 0);
        }
        doc.SetPathName(PathOf("work.vtb"));
        doc.SetModifiedFlag(TRUE);
    }

    CVantoraDoc doc;
    CAnimFrame* frames[3] = {};
};

TEST_F(FailedWrite, EverySaveAndExportKeepsWhatWasThere) {
    // Why an export failed, which its caller says.
    SWriteFailure failure;
    const struct {
        const char* name;
        const char* file;
        bool midFile; // the disk fills up halfway, not in the last bytes
        std::function<BOOL(const std::string&)> write;
        const char* message; // said by the call itself; the exports leave it to their callers
    } rows[] = {
        {"project", "banner.vtb", false,
         [&](const std::string& p) { return doc.OnSaveDocument(p); },
         "Saving the project to file 'banner.vtb' failed!\nIt would pass the size limit for "
         "files."},
        {"GIF failing at the close", "banner.gif", false,
         [&](const std::string& p) {
             return ExportDocument(doc, EExportTarget::kWholeAnimation, nullptr, p, 85, {},
                                   &failure);
         },
         nullptr},
        {"GIF failing mid-file", "banner.gif", true,
         [&](const std::string& p) {
             return ExportDocument(doc, EExportTarget::kWholeAnimation, nullptr, p, 85, {},
                                   &failure);
         },
         nullptr},
        {"PNG", "frame.png", true,
         [&](const std::string& p) {
             return ExportDocument(doc, EExportTarget::kActiveFrame, frames[1], p, 85, {},
                                   &failure);
         },
         nullptr},
        {"JPG", "frame.jpg", false,
         [&](const std::string& p) {
             return ExportDocument(doc, EExportTarget::kActiveFrame, frames[1], p, 85, {},
                                   &failure);
         },
         nullptr},
        {"BMP", "frame.bmp", false,
         [&](const std::string& p) {
             return ExportDocument(doc, EExportTarget::kActiveFrame, frames[1], p, 0, {}, &failure);
         },
         nullptr},
    };
    const fs::path whole = folder / "whole";
    const fs::path disk = folder / "disk";
    fs::create_directories(whole);
    for (const auto& row : rows) {
        // The size of the whole file, written where there is room.
        const fs::path reference = whole / row.file;
        ASSERT_TRUE(row.write(reference.string())) << row.name;
        const uint64_t size = fs::file_size(reference);
        ASSERT_TRUE(!row.midFile || size > 3 * 4096) << row.name << ": " << size;
        const uint64_t room = row.midFile ? size / 2 : size - 1;
        const DiskBytes old(size, 'o');
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (existing ? ", over a file" : ", new name"));
            fs::remove_all(disk);
            fs::create_directories(disk);
            const fs::path target = disk / row.file;
            if (existing)
                PutOnDisk(target, old);
            doc.SetModifiedFlag(TRUE);
            const std::string before = DescribeDocument(doc);
            messages.clear();
            failure = {};
            BOOL written = TRUE;
            {
                const CFileSizeLimit full(room);
                ASSERT_TRUE(full.IsSet());
                written = row.write(target.string());
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(messages, row.message ? std::vector<std::string>{row.message}
                                            : std::vector<std::string>{});
            if (!row.message) {
                EXPECT_EQ(failure.error, EFBIG);
            }
            EXPECT_EQ(DescribeDocument(doc), before);
            EXPECT_EQ(NamesOnDisk(disk),
                      existing ? std::vector<std::string>{row.file} : std::vector<std::string>{});
            if (existing) {
                EXPECT_EQ(BytesOnDisk(target), old);
            }
            EXPECT_EQ(progress.open, 0) << "the progress display ended";
            // With room again, the same write goes through.
            EXPECT_TRUE(row.write(target.string()));
            EXPECT_EQ(BytesOnDisk(target), BytesOnDisk(reference));
        }
    }
}
