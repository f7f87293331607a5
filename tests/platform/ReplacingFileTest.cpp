// The writer every save and export goes through: a failure at any step, caught or not by the
// caller, leaves the target byte for byte as it was and no new file beside it.
#include "platform/ReplacingFile.h"
#include "common/FullDisk.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const char* name) {
    const fs::path folder = fs::path(GetPrivateTempFolder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace

TEST(ReplacingFile, AFailedWriteOrCloseLeavesTheTargetAsItWas) {
    const fs::path folder = FreshFolder("replacing-fails");
    const DiskBytes old(300, 'o');
    const struct {
        const char* name;
        size_t size;  // written in one call
        size_t limit; // bytes the disk takes
    } failures[] = {
        {"a write", 40000, 1000}, // beyond the stream's buffer: the write itself fails
        {"the close", 200, 199},  // held in the buffer until the close
    };
    for (const auto& c : failures)
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", over a file" : ", new name"));
            const fs::path target = folder / "target.bin";
            fs::remove(target);
            if (existing)
                PutOnDisk(target, old);
            const DiskBytes data(c.size, 'n');
            BOOL committed = TRUE;
            {
                CReplacingFile file;
                ASSERT_TRUE(file.CreateBeside(target.string()));
                const CFileSizeLimit full(c.limit);
                ASSERT_TRUE(full.IsSet());
                // The caller may catch a failed write and commit all the same.
                try {
                    file.Write(data.data(), UINT(data.size()));
                } catch (const CFileException&) {
                }
                committed = file.Commit();
            }
            EXPECT_FALSE(committed);
            EXPECT_EQ(NamesOnDisk(folder), existing ? std::vector<std::string>{"target.bin"}
                                                    : std::vector<std::string>{});
            if (existing) {
                EXPECT_EQ(BytesOnDisk(target), old);
            }
        }
}

TEST(ReplacingFile, WritesTheWholeFileThroughALinkAndRefusesWhatItCannotReplace) {
    const fs::path folder = FreshFolder("replacing-whole");
    const fs::path real = folder / "real.png";
    PutOnDisk(real, DiskBytes(10, 'o'));
    fs::create_symlink("real.png", folder / "link.png");
    const DiskBytes data(5000, 'n');
    {
        CReplacingFile file;
        ASSERT_TRUE(file.CreateBeside((folder / "link.png").string()));
        EXPECT_TRUE(file.WriteAndCommit(data.data(), data.size()));
        EXPECT_FALSE(file.Commit()) << "committed once";
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    EXPECT_EQ(BytesOnDisk(real), data);
    EXPECT_EQ(NamesOnDisk(folder), (std::vector<std::string>{"link.png", "real.png"}));

    // A folder where the file should go is not replaced; nor is the new file moved over a
    // folder that took the target's place meanwhile.
    const fs::path taken = folder / "taken";
    fs::create_directory(taken);
    CReplacingFile file;
    EXPECT_FALSE(file.CreateBeside(taken.string()));
    ASSERT_TRUE(file.CreateBeside((folder / "late").string()));
    fs::create_directory(folder / "late");
    PutOnDisk(folder / "late" / "inside", DiskBytes(1, 'i'));
    EXPECT_FALSE(file.WriteAndCommit(data.data(), data.size()));
    EXPECT_EQ(NamesOnDisk(folder),
              (std::vector<std::string>{"late", "link.png", "real.png", "taken"}));
    EXPECT_FALSE(file.CreateBeside((folder / "no" / "such" / "folder.png").string()));
    // A file the user may not write (the superuser may write any).
    if (geteuid() != 0) {
        fs::permissions(real, fs::perms::owner_read);
        EXPECT_FALSE(file.CreateBeside(real.string()));
        EXPECT_EQ(BytesOnDisk(real), data);
    }
}
