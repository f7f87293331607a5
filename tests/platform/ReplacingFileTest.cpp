// The writer every save and export goes through: a failure at any step, caught or not by the
// caller, leaves the target byte for byte as it was and no new file beside it; any name the
// system allows saves, a replaced file keeps its owner and mode, and the user's permissions
// decide what is replaced, written in place or refused.
#include "platform/ReplacingFile.h"
#include "common/FullDisk.h"
#include "common/NamedPipe.h"
#include "common/Unprivileged.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <iostream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const char* name) {
    const fs::path folder = fs::path(GetPrivateTempFolder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// While it lives, the writer's sync fails as a disk that cannot take the data does.
class CFailingSync {
public:
    CFailingSync() {
        CReplacingFile::SetSyncFunction([](int) {
            errno = EIO;
            return -1;
        });
    }
    ~CFailingSync() { CReplacingFile::SetSyncFunction(nullptr); }
};

} // namespace

TEST(ReplacingFile, AFailedWriteCloseOrSyncLeavesTheTargetAsItWas) {
    const fs::path folder = FreshFolder("replacing-fails");
    const DiskBytes old(300, 'o');
    const struct {
        const char* name;
        size_t size;  // written in one call
        size_t limit; // bytes the disk takes; 0: all, but the sync fails
    } failures[] = {
        {"a write", 40000, 1000}, // beyond the stream's buffer: the write itself fails
        {"the close", 200, 199},  // held in the buffer until the close
        {"the sync", 200, 0},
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
                const CFileSizeLimit full(c.limit ? c.limit : data.size());
                ASSERT_TRUE(full.IsSet());
                std::optional<CFailingSync> unsynced;
                if (!c.limit)
                    unsynced.emplace();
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
    // A link to a file not made yet makes that file, through a second link, and stays a link.
    fs::create_directory(folder / "sub");
    fs::create_symlink("sub/made.png", folder / "first.png");
    fs::create_symlink("first.png", folder / "new.png");
    {
        CReplacingFile file;
        ASSERT_TRUE(file.CreateBeside((folder / "new.png").string()));
        EXPECT_TRUE(file.WriteAndCommit(data.data(), data.size()));
    }
    EXPECT_TRUE(fs::is_symlink(folder / "new.png"));
    EXPECT_TRUE(fs::is_symlink(folder / "first.png"));
    EXPECT_EQ(BytesOnDisk(folder / "sub" / "made.png"), data);
    EXPECT_EQ(NamesOnDisk(folder / "sub"), std::vector<std::string>{"made.png"});
    fs::remove_all(folder / "sub");
    fs::remove(folder / "first.png");
    fs::remove(folder / "new.png");
    // A loop of links is no file.
    fs::create_symlink("loop2", folder / "loop1");
    fs::create_symlink("loop1", folder / "loop2");
    {
        CReplacingFile file;
        EXPECT_FALSE(file.CreateBeside((folder / "loop1").string()));
    }
    fs::remove(folder / "loop1");
    fs::remove(folder / "loop2");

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
    // Nor a pipe or a device, which the rename would put a file in place of.
    const CNamedPipe pipe(folder / "pipe.gif");
    ASSERT_TRUE(pipe.IsMade());
    EXPECT_FALSE(file.CreateBeside(pipe.Path().string()));
    EXPECT_FALSE(file.CreateBeside("/dev/null"));
    EXPECT_TRUE(fs::is_fifo(pipe.Path()));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(NamesOnDisk(folder),
              (std::vector<std::string>{"late", "link.png", "pipe.gif", "real.png", "taken"}));
}

// While it lives, the writer's move over the target fails with the error.
class CRefusedRename {
public:
    explicit CRefusedRename(int error) {
        s_error = error;
        CReplacingFile::SetRenameFunction([](const char*, const char*) {
            errno = s_error;
            return -1;
        });
    }
    ~CRefusedRename() { CReplacingFile::SetRenameFunction(nullptr); }

private:
    static inline int s_error = 0;
};

// A folder that refuses the move over the file (a sticky one, a file mounted in place) has the
// file written in place; any other failure of the move leaves it as it was.
TEST(ReplacingFile, AMoveTheFolderRefusesWritesTheFileInPlace) {
    const fs::path folder = FreshFolder("replacing-refused");
    const fs::path target = folder / "work.vtb";
    const DiskBytes old(3000, 'o');
    const DiskBytes data(1000, 'n');
    for (const int error : {EPERM, EACCES, EBUSY, EIO}) {
        SCOPED_TRACE(error);
        PutOnDisk(target, old);
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        const bool inPlace = error != EIO;
        {
            CReplacingFile file;
            ASSERT_TRUE(file.CreateBeside(target.string()));
            const CRefusedRename refused(error);
            EXPECT_EQ(file.WriteAndCommit(data.data(), data.size()), inPlace);
        }
        EXPECT_EQ(BytesOnDisk(target), inPlace ? data : old);
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(NamesOnDisk(folder), std::vector<std::string>{"work.vtb"});
    }
}

TEST(ReplacingFile, AnyNameTheSystemAllowsSaves) {
    const fs::path folder = FreshFolder("replacing-names");
    const DiskBytes data(3000, 'n');
    for (const size_t length : {size_t(233), size_t(250), size_t(NAME_MAX)})
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (existing ? " bytes, over a file" : " bytes"));
            const fs::path target = folder / (std::string(length - 4, 'n') + ".vtb");
            if (existing)
                PutOnDisk(target, DiskBytes(10, 'o'));
            CReplacingFile file;
            ASSERT_TRUE(file.CreateBeside(target.string()));
            EXPECT_TRUE(file.WriteAndCommit(data.data(), data.size()));
            EXPECT_EQ(BytesOnDisk(target), data);
            EXPECT_EQ(NamesOnDisk(folder), std::vector<std::string>{target.filename().string()});
            fs::remove(target);
        }
}

TEST(ReplacingFile, AReplacedFileKeepsItsModeAndWherePermittedItsOwner) {
    const fs::path folder = FreshFolder("replacing-owner");
    const fs::path target = folder / "theirs.vtb";
    PutOnDisk(target, DiskBytes(10, 'o'));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // Only root may give a file away: saving over another user's file leaves it theirs.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), kNobodyId, kNobodyId), 0);
    }
    const DiskBytes data(100, 'n');
    for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "closed before the commit" : "committed open");
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        CReplacingFile file;
        ASSERT_TRUE(file.CreateBeside(target.string()));
        ASSERT_FALSE(file.IsInPlace());
        file.Write(data.data(), UINT(data.size()));
        if (closedFirst)
            file.Close();
        EXPECT_TRUE(file.Commit());
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(BytesOnDisk(target), data);
    }
}

TEST(ReplacingFile, FollowsTheUsersPermissionsOnTheFileAndItsFolder) {
    const fs::path base = UnprivilegedFolder("replacing-perms");
    ASSERT_FALSE(base.empty());
    const DiskBytes old(3000, 'o');
    enum class EEnd { kRefused, kReplaced, kInPlace, kInPlaceFails };
    const struct {
        const char* name;
        mode_t folder;
        mode_t file;  // 0: none there
        size_t size;  // of the new content
        size_t limit; // bytes a file may grow to; 0: the new content's size
        EEnd end;
    } cases[] = {
        {"writable file, writable folder", 0755, 0644, 5000, 0, EEnd::kReplaced},
        // A shared folder: the user may write their file but make no new one beside it.
        {"writable file, closed folder", 0555, 0644, 5000, 0, EEnd::kInPlace},
        {"writable file, closed folder, smaller", 0555, 0644, 100, 0, EEnd::kInPlace},
        {"writable file, closed folder, full disk", 0555, 0644, 5000, 4000, EEnd::kInPlaceFails},
        // Smaller than the file, but past what the process may write.
        {"writable file, closed folder, past the limit", 0555, 0644, 2000, 1000,
         EEnd::kInPlaceFails},
        {"read-only file, writable folder", 0755, 0444, 5000, 0, EEnd::kRefused},
        {"read-only file, closed folder", 0555, 0444, 5000, 0, EEnd::kRefused},
        {"new name, closed folder", 0555, 0, 5000, 0, EEnd::kRefused},
    };
    const auto folderOf = [&base](size_t i) { return base / ("case" + std::to_string(i)); };
    const auto targetOf = [&](size_t i) { return folderOf(i) / "work.vtb"; };
    for (size_t i = 0; i < std::size(cases); ++i) {
        fs::create_directory(folderOf(i));
        GiveToCheckUser(folderOf(i));
        if (cases[i].file) {
            PutOnDisk(targetOf(i), old);
            GiveToCheckUser(targetOf(i));
            ASSERT_EQ(::chmod(targetOf(i).c_str(), cases[i].file), 0);
        }
        ASSERT_EQ(::chmod(folderOf(i).c_str(), cases[i].folder), 0);
    }
    RunAsCheckUser([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.name);
            const fs::path target = targetOf(i);
            const std::vector<std::string> names = NamesOnDisk(folderOf(i));
            const DiskBytes data(c.size, 'n');
            CReplacingFile file;
            if (c.end == EEnd::kRefused) {
                EXPECT_FALSE(file.CreateBeside(target.string()));
            } else {
                ASSERT_TRUE(file.CreateBeside(target.string()));
                EXPECT_EQ(file.IsInPlace(), c.end != EEnd::kReplaced);
                const CFileSizeLimit full(c.limit ? c.limit : data.size());
                ASSERT_TRUE(full.IsSet());
                EXPECT_EQ(file.WriteAndCommit(data.data(), data.size()),
                          c.end != EEnd::kInPlaceFails);
            }
            EXPECT_EQ(NamesOnDisk(folderOf(i)), names);
            // Written in place, the room is taken before an old byte goes: a full disk leaves
            // the file whole, and a smaller content is cut to its length.
            if (c.file && (c.end == EEnd::kRefused || c.end == EEnd::kInPlaceFails)) {
                EXPECT_EQ(BytesOnDisk(target), old);
            }
            if (c.end == EEnd::kReplaced || c.end == EEnd::kInPlace) {
                EXPECT_EQ(BytesOnDisk(target), data);
            }
        }
    });
    for (size_t i = 0; i < std::size(cases); ++i)
        fs::permissions(folderOf(i), fs::perms::owner_all);
    fs::remove_all(base);
}

// In folders shared by users, what is saved is never readable by more people than the file it
// replaces, at any moment; a file that a replacement would take from its owner, its group or its
// other names is written in place, keeping them all, and a full disk still leaves it whole.
TEST(ReplacingFile, InSharedFoldersAFileKeepsItsOwnerItsNamesAndWhoMayReadIt) {
    const fs::path base = UnprivilegedFolder("replacing-shared");
    ASSERT_FALSE(base.empty());
    const bool two = CanActAsTwoUsers();
    const uid_t me = CheckUserId();
    const gid_t team = two ? kTeamGroupId : ::getegid();
    const DiskBytes old(3000, 'o');
    const DiskBytes data(50000, 'n');
    const struct {
        const char* name;
        mode_t folder;
        bool teammates; // the file is the teammate's, else the user's own
        mode_t file;
        bool linked;  // the file has a second name
        size_t limit; // bytes a file may grow to; 0: any
        bool inPlace;
    } cases[] = {
        {"private file in a group folder", 02775, false, 0600, false, 0, false},
        {"teammate's file in a sticky folder", 01777, true, 0666, false, 0, true},
        {"teammate's file in a group folder", 02775, true, 0664, false, 0, true},
        {"file with two names", 02775, false, 0640, true, 0, true},
        {"file with two names, full disk", 02775, false, 0640, true, 4000, true},
    };
    const auto folderOf = [&base](size_t i) { return base / ("case" + std::to_string(i)); };
    const auto targetOf = [&](size_t i) { return folderOf(i) / "work.vtb"; };
    const auto secondOf = [&](size_t i) { return folderOf(i) / "second.vtb"; };
    const auto give = [&](const fs::path& path, uid_t owner) {
        if (two) {
            ASSERT_EQ(::chown(path.c_str(), owner, team), 0) << path;
        }
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        fs::create_directory(folderOf(i));
        // The sticky folder is everyone's; the group folder the team's.
        give(folderOf(i), c.folder & S_ISVTX ? 0 : kTeammateId);
        ASSERT_EQ(::chmod(folderOf(i).c_str(), c.folder), 0);
        PutOnDisk(targetOf(i), old);
        give(targetOf(i), c.teammates ? kTeammateId : me);
        ASSERT_EQ(::chmod(targetOf(i).c_str(), c.file), 0);
        if (c.linked)
            fs::create_hard_link(targetOf(i), secondOf(i));
    }
    RunAsCheckUser([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.name);
            if (c.teammates && !two)
                continue; // only root can give the teammate a file
            const fs::path target = targetOf(i);
            const std::vector<std::string> names = NamesOnDisk(folderOf(i));
            struct stat before {};
            ASSERT_EQ(::stat(target.c_str(), &before), 0);
            // The new file beside the target takes no more readers than the target has, and
            // its owner when it is to replace it.
            const auto checkBeside = [&](const char* when) {
                SCOPED_TRACE(when);
                for (const std::string& name : NamesOnDisk(folderOf(i))) {
                    if (name.rfind(".~", 0) != 0)
                        continue;
                    struct stat beside {};
                    ASSERT_EQ(::stat((folderOf(i) / name).c_str(), &beside), 0);
                    EXPECT_EQ(beside.st_mode & 0777 & ~before.st_mode, 0u)
                        << std::oct << (beside.st_mode & 0777);
                    if (!c.inPlace) {
                        EXPECT_EQ(beside.st_uid, before.st_uid);
                        EXPECT_EQ(beside.st_gid, before.st_gid);
                    }
                }
            };
            CReplacingFile file;
            ASSERT_TRUE(file.CreateBeside(target.string()));
            EXPECT_EQ(file.IsInPlace(), c.inPlace);
            checkBeside("made");
            BOOL committed = FALSE;
            {
                const CFileSizeLimit full(c.limit ? c.limit : data.size());
                ASSERT_TRUE(full.IsSet());
                try {
                    file.Write(data.data(), UINT(data.size() / 2));
                    checkBeside("first bytes written");
                    file.Write(data.data() + data.size() / 2, UINT(data.size() - data.size() / 2));
                } catch (const CFileException&) {
                }
                committed = file.Commit();
            }
            EXPECT_EQ(committed, c.limit == 0);
            EXPECT_EQ(NamesOnDisk(folderOf(i)), names);
            const DiskBytes& now = c.limit ? old : data;
            EXPECT_EQ(BytesOnDisk(target), now);
            if (c.linked) {
                EXPECT_EQ(BytesOnDisk(secondOf(i)), now);
            }
            struct stat after {};
            ASSERT_EQ(::stat(target.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
        }
    });
    if (!two)
        std::cout << "[ NOTE     ] the teammate's rows run only as root\n";
    fs::remove_all(base);
}
