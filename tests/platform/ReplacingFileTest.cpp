// The writer every save and export goes through: a failure at any step, caught or not by the
// caller, leaves the target byte for byte as it was and no new file beside it; any name the
// system allows saves, a replaced file keeps its owner, mode and access list, and the user's
// permissions and the protection of shared folders decide what is replaced, written in place or
// refused.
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
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
        int error;    // the failure the writer keeps
    } failures[] = {
        {"a write", 40000, 1000, EFBIG}, // beyond the stream's buffer: the write itself fails
        {"the close", 200, 199, EFBIG},  // held in the buffer until the close
        {"the sync", 200, 0, EIO},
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
                EXPECT_EQ(file.GetFailure().error, c.error);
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
        EXPECT_EQ(file.GetFailure().error, ELOOP);
    }
    fs::remove(folder / "loop1");
    fs::remove(folder / "loop2");

    // A folder where the file should go is not replaced; nor is the new file moved over a
    // folder that took the target's place meanwhile.
    const fs::path taken = folder / "taken";
    fs::create_directory(taken);
    CReplacingFile file;
    EXPECT_FALSE(file.CreateBeside(taken.string()));
    EXPECT_EQ(file.GetFailure().error, EISDIR);
    ASSERT_TRUE(file.CreateBeside((folder / "late").string()));
    fs::create_directory(folder / "late");
    PutOnDisk(folder / "late" / "inside", DiskBytes(1, 'i'));
    EXPECT_FALSE(file.WriteAndCommit(data.data(), data.size()));
    EXPECT_EQ(NamesOnDisk(folder),
              (std::vector<std::string>{"late", "link.png", "real.png", "taken"}));
    EXPECT_FALSE(file.CreateBeside((folder / "no" / "such" / "folder.png").string()));
    EXPECT_EQ(file.GetFailure().error, ENOENT);
    // Nor a pipe or a device, which the rename would put a file in place of.
    const CNamedPipe pipe(folder / "pipe.gif");
    ASSERT_TRUE(pipe.IsMade());
    EXPECT_FALSE(file.CreateBeside(pipe.Path().string()));
    EXPECT_EQ(file.GetFailure().error, ENXIO);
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
        int error; // the failure kept, where there is one
    } cases[] = {
        {"writable file, writable folder", 0755, 0644, 5000, 0, EEnd::kReplaced, 0},
        // A shared folder: the user may write their file but make no new one beside it.
        {"writable file, closed folder", 0555, 0644, 5000, 0, EEnd::kInPlace, 0},
        {"writable file, closed folder, smaller", 0555, 0644, 100, 0, EEnd::kInPlace, 0},
        {"writable file, closed folder, full disk", 0555, 0644, 5000, 4000, EEnd::kInPlaceFails,
         EFBIG},
        // Smaller than the file, but past what the process may write.
        {"writable file, closed folder, past the limit", 0555, 0644, 2000, 1000,
         EEnd::kInPlaceFails, EFBIG},
        {"read-only file, writable folder", 0755, 0444, 5000, 0, EEnd::kRefused, EACCES},
        {"read-only file, closed folder", 0555, 0444, 5000, 0, EEnd::kRefused, EACCES},
        {"new name, closed folder", 0555, 0, 5000, 0, EEnd::kRefused, EACCES},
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
            EXPECT_EQ(file.GetFailure().error, c.error);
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
        // The folder's owner owns it: the only file of another user there that may be written.
        {"teammate's file in the teammate's sticky folder", 01777, true, 0666, false, 0, true},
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
        give(folderOf(i), kTeammateId);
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

// In a folder with the sticky bit that others may write (the temporary folder), the writer
// follows the links and writes the files that the system would let the user's own shell, and
// no others, whatever the system's protection of such folders is set to: another user's link
// there is followed only when the folder's owner owns it, and another user's file written only
// when the folder's owner owns it.
TEST(ReplacingFile, InAStickyFolderItWritesOnlyWhatTheUsersShellMay) {
    const fs::path base = UnprivilegedFolder("replacing-sticky");
    ASSERT_FALSE(base.empty());
    const bool two = CanActAsTwoUsers();
    const uid_t me = CheckUserId();
    enum class EWho { kMe, kTeammate, kRoot };
    enum class EPlanted {
        kLinkToMine,    // a link to the user's private file
        kLinkToMissing, // a link to a name in the user's private folder
        kChainToMine,   // the user's own link to the planted link to the private file
        kLinkedFolder,  // a link to the user's private folder, saved to a name inside it
        kFile,          // a file anyone may write
    };
    const struct {
        const char* name;
        mode_t folder;
        EWho folderOwner;
        EPlanted planted;
        EWho plantedBy;
        bool written;
    } cases[] = {
        {"another user's link", 01777, EWho::kRoot, EPlanted::kLinkToMine, EWho::kTeammate, false},
        {"another user's link to a new name", 01777, EWho::kRoot, EPlanted::kLinkToMissing,
         EWho::kTeammate, false},
        {"the user's link to another user's link", 01777, EWho::kRoot, EPlanted::kChainToMine,
         EWho::kTeammate, false},
        {"another user's link to a folder", 01777, EWho::kRoot, EPlanted::kLinkedFolder,
         EWho::kTeammate, false},
        {"the folder owner's link", 01777, EWho::kTeammate, EPlanted::kLinkToMine, EWho::kTeammate,
         true},
        {"the user's own link", 01777, EWho::kRoot, EPlanted::kChainToMine, EWho::kMe, true},
        {"another user's link, no sticky bit", 0777, EWho::kRoot, EPlanted::kLinkToMine,
         EWho::kTeammate, true},
        {"another user's link, a folder only the group writes", 01770, EWho::kRoot,
         EPlanted::kLinkToMine, EWho::kTeammate, true},
        {"another user's file", 01777, EWho::kRoot, EPlanted::kFile, EWho::kTeammate, false},
        {"another user's file, a folder the group writes", 01770, EWho::kRoot, EPlanted::kFile,
         EWho::kTeammate, false},
        {"the folder owner's file", 01777, EWho::kTeammate, EPlanted::kFile, EWho::kTeammate, true},
        {"another user's file, a folder only its owner writes", 01755, EWho::kRoot, EPlanted::kFile,
         EWho::kTeammate, true},
    };
    const auto uidOf = [&](EWho who) {
        return !two || who == EWho::kMe ? me : who == EWho::kTeammate ? kTeammateId : 0;
    };
    const auto needsTwo = [](const auto& c) {
        return c.folderOwner == EWho::kTeammate || c.plantedBy == EWho::kTeammate;
    };
    const auto sharedOf = [&base](size_t i) { return base / ("case" + std::to_string(i)) / "s"; };
    const auto mineOf = [&base](size_t i) { return base / ("case" + std::to_string(i)) / "m"; };
    const DiskBytes old(3000, 'o');
    const auto link = [&](const fs::path& to, const fs::path& at, EWho who) {
        fs::create_symlink(to, at);
        if (two) {
            ASSERT_EQ(::lchown(at.c_str(), uidOf(who), kTeamGroupId), 0) << at;
        }
    };
    struct SPaths {
        fs::path name;    // the name saved to
        fs::path written; // the file the name stands for
    };
    std::vector<SPaths> paths;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const fs::path shared = sharedOf(i);
        const fs::path mine = mineOf(i);
        fs::create_directories(shared);
        fs::create_directories(mine);
        GiveToCheckUser(shared.parent_path());
        GiveToCheckUser(mine);
        ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
        PutOnDisk(mine / "notes.txt", old);
        GiveToCheckUser(mine / "notes.txt");
        ASSERT_EQ(::chmod((mine / "notes.txt").c_str(), 0600), 0);
        SPaths p{shared / "banner.vtb", mine / "notes.txt"};
        switch (c.planted) {
        case EPlanted::kLinkToMine:
            link(mine / "notes.txt", p.name, c.plantedBy);
            break;
        case EPlanted::kLinkToMissing:
            link(mine / "new.vtb", p.name, c.plantedBy);
            p.written = mine / "new.vtb";
            break;
        case EPlanted::kChainToMine:
            link(mine / "notes.txt", shared / "relay.vtb", c.plantedBy);
            link("relay.vtb", p.name, EWho::kMe);
            break;
        case EPlanted::kLinkedFolder:
            link(mine, shared / "folder", c.plantedBy);
            p.name = shared / "folder" / "notes.txt";
            break;
        case EPlanted::kFile:
            PutOnDisk(p.name, old);
            p.written = p.name;
            if (two) {
                ASSERT_EQ(::chown(p.name.c_str(), uidOf(c.plantedBy), kTeamGroupId), 0);
            }
            ASSERT_EQ(::chmod(p.name.c_str(), 0666), 0);
            break;
        }
        if (two) {
            ASSERT_EQ(::chown(shared.c_str(), uidOf(c.folderOwner), kTeamGroupId), 0);
        }
        ASSERT_EQ(::chmod(shared.c_str(), c.folder), 0);
        paths.push_back(p);
    }
    RunAsCheckUser([&] {
        const DiskBytes data(5000, 'n');
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.name);
            if (needsTwo(c) && !two)
                continue; // only root can give the teammate a file
            const std::vector<std::string> shared = NamesOnDisk(sharedOf(i));
            const std::vector<std::string> mine = NamesOnDisk(mineOf(i));
            struct stat before {};
            const bool existed = ::stat(paths[i].written.c_str(), &before) == 0;
            CReplacingFile file;
            if (!c.written) {
                EXPECT_FALSE(file.CreateBeside(paths[i].name.string()));
                EXPECT_EQ(file.GetFailure().error, EACCES);
                EXPECT_EQ(file.GetFailure().refusal, c.planted == EPlanted::kFile
                                                         ? EWriteRefusal::kOthersFile
                                                         : EWriteRefusal::kOthersLink);
                EXPECT_EQ(NamesOnDisk(mineOf(i)), mine);
                if (existed) {
                    EXPECT_EQ(BytesOnDisk(paths[i].written), old);
                }
            } else {
                ASSERT_TRUE(file.CreateBeside(paths[i].name.string()));
                EXPECT_TRUE(file.WriteAndCommit(data.data(), data.size()));
                EXPECT_EQ(BytesOnDisk(paths[i].written), data);
                struct stat after {};
                ASSERT_EQ(::stat(paths[i].written.c_str(), &after), 0);
                EXPECT_EQ(after.st_uid, before.st_uid);
            }
            EXPECT_EQ(NamesOnDisk(sharedOf(i)), shared);
        }
    });
    if (!two)
        std::cout << "[ NOTE     ] the other user's rows run only as root\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        ::chmod(sharedOf(i).c_str(), 0700);
    fs::remove_all(base);
}

namespace {

// An access list as the system keeps it in the file's attribute: the owner's entry, one for the
// user, the group's, the mask and the others', from the mode and the user's permissions.
std::vector<char> AccessListOf(mode_t mode, uid_t user, mode_t userPermissions) {
    std::vector<char> list;
    const auto put = [&list](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            list.push_back(char((value >> (8 * i)) & 0xFF));
    };
    const auto entry = [&put](uint16_t tag, mode_t permissions, uint32_t id) {
        put(tag, 2);
        put(permissions & 7, 2);
        put(id, 4);
    };
    constexpr uint32_t kNoId = 0xFFFFFFFF;
    put(2, 4); // the format's version
    entry(0x01, mode >> 6, kNoId);
    entry(0x02, userPermissions, user);
    entry(0x04, mode >> 3, kNoId);
    entry(0x10, (mode >> 3) | userPermissions, kNoId);
    entry(0x20, mode, kNoId);
    return list;
}

std::vector<char> AccessListOnDisk(const fs::path& path) {
    std::vector<char> list(1024);
    const ssize_t size =
        ::getxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size());
    list.resize(size < 0 ? 0 : size_t(size));
    return list;
}

// While it lives, the writer cannot give the new file an access list.
class CRefusedAccessList {
public:
    CRefusedAccessList() {
        CReplacingFile::SetAttributeFunction(
            [](int fd, const char* name, const void* value, size_t size, int flags) {
                if (std::string(name) == "system.posix_acl_access") {
                    errno = EOPNOTSUPP;
                    return -1;
                }
                return ::fsetxattr(fd, name, value, size, flags);
            });
    }
    ~CRefusedAccessList() { CReplacingFile::SetAttributeFunction(nullptr); }
};

} // namespace

// A file with an access list keeps it, and with it who may read it: the new file takes the list
// before its first byte, or, where it cannot, the file is written in place. Other attributes
// come along, and none that the folder's default list gives a new file when the target has no
// list.
TEST(ReplacingFile, AReplacedFileKeepsItsAccessListAndWhoItLetsRead) {
    const fs::path base = UnprivilegedFolder("replacing-acl");
    ASSERT_FALSE(base.empty());
    const bool two = CanActAsTwoUsers();
    const uid_t other = CheckUserId();
    const struct {
        const char* name;
        mode_t mode;
        bool teams;      // in the group of the other user, else root's
        bool listed;     // the file has a list
        mode_t otherMay; // the other user's entry in it
        bool refused;    // the new file can take no list
    } cases[] = {
        // The group may read, but not the other user, who is in it.
        {"a list denying a member of the group", 0640, true, true, 0, false},
        {"a list granting a user read and write", 0600, false, true, 06, false},
        {"a list the new file cannot take", 0640, true, true, 0, true},
        {"no list, in a folder whose default list grants the user", 0640, false, false, 0, false},
    };
    // What the folder gives any new file in it.
    const std::vector<char> given = AccessListOf(0700, other, 07);
    if (::setxattr(base.c_str(), "system.posix_acl_default", given.data(), given.size(), 0) != 0) {
        std::cout << "[ NOTE     ] the file system takes no access list\n";
        fs::remove_all(base);
        return;
    }
    const DiskBytes data(5000, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = base / "work.vtb";
        fs::remove(target);
        PutOnDisk(target, DiskBytes(100, 'o'));
        if (two) {
            ASSERT_EQ(::chown(target.c_str(), 0, c.teams ? kTeamGroupId : 0), 0);
        }
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        ASSERT_EQ(::removexattr(target.c_str(), "system.posix_acl_access") == 0 || errno == ENODATA,
                  true);
        std::vector<char> list;
        if (c.listed) {
            list = AccessListOf(c.mode, other, c.otherMay);
            ASSERT_EQ(
                ::setxattr(target.c_str(), "system.posix_acl_access", list.data(), list.size(), 0),
                0);
        }
        // Not every file system keeps the user's own attributes.
        const bool attributed = ::setxattr(target.c_str(), "user.vantora", "kept", 4, 0) == 0;
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        {
            std::optional<CRefusedAccessList> refused;
            if (c.refused)
                refused.emplace();
            CReplacingFile file;
            ASSERT_TRUE(file.CreateBeside(target.string()));
            EXPECT_EQ(file.IsInPlace(), c.refused);
            EXPECT_TRUE(file.WriteAndCommit(data.data(), data.size()));
        }
        EXPECT_EQ(BytesOnDisk(target), data);
        EXPECT_EQ(NamesOnDisk(base), std::vector<std::string>{"work.vtb"});
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, c.refused);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(AccessListOnDisk(target), list);
        char kept[8] = {};
        if (attributed) {
            EXPECT_EQ(::getxattr(target.c_str(), "user.vantora", kept, sizeof kept), 4);
            EXPECT_STREQ(kept, "kept");
        }
        // Only root can give the file to another owner than the user in the list.
        if (two)
            RunAsCheckUser([&] {
                const int fd = ::open(target.c_str(), c.otherMay ? O_RDWR : O_RDONLY);
                EXPECT_EQ(fd >= 0, c.otherMay != 0) << "whether the list's user may use the file";
                if (fd >= 0)
                    ::close(fd);
            });
    }
    if (!two)
        std::cout << "[ NOTE     ] whether the user in the list may read is seen only as root\n";
    fs::remove_all(base);
}

// Written in place (the file has a second name), a content that finds no room leaves the file
// whole, and a content larger than any chunk of the copy comes out byte for byte.
TEST(ReplacingFile, AFileWrittenInPlaceStaysWholeWithoutRoomAndComesOutExact) {
    const fs::path folder = FreshFolder("replacing-room");
    const fs::path target = folder / "work.vtb";
    const DiskBytes old(40000, 'o');
    // Bytes that never repeat where a copy from the wrong place could match them.
    DiskBytes data(3 * (size_t(1) << 20) + 12345);
    std::mt19937 random(68);
    for (char& byte : data)
        byte = char(random());
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room ? "room" : "no room");
        fs::remove_all(folder);
        fs::create_directories(folder);
        PutOnDisk(target, old);
        fs::create_hard_link(target, folder / "second.vtb");
        BOOL committed = FALSE;
        {
            CReplacingFile file;
            ASSERT_TRUE(file.CreateBeside(target.string()));
            ASSERT_TRUE(file.IsInPlace());
            if (!room)
                CReplacingFile::SetReserveFunction([](int, int, off_t, off_t) {
                    errno = ENOSPC;
                    return -1;
                });
            committed = file.WriteAndCommit(data.data(), data.size());
            CReplacingFile::SetReserveFunction(nullptr);
            EXPECT_EQ(file.GetFailure().error, room ? 0 : ENOSPC);
        }
        EXPECT_EQ(committed, room);
        EXPECT_TRUE(BytesOnDisk(target) == (room ? data : old));
        EXPECT_EQ(NamesOnDisk(folder), (std::vector<std::string>{"second.vtb", "work.vtb"}));
    }
}

// A new name gets the mode the user's mask leaves of a new file's, as every new file of theirs.
TEST(ReplacingFile, ANewNameTakesTheModeOfTheUsersMask) {
    const fs::path folder = FreshFolder("replacing-mask");
    const DiskBytes data(100, 'n');
    const mode_t was = ::umask(022);
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(002)}) {
        char name[16];
        std::snprintf(name, sizeof name, "umask %03o", unsigned(mask));
        SCOPED_TRACE(name);
        ::umask(mask);
        const fs::path target = folder / "new.png";
        fs::remove(target);
        CReplacingFile file;
        ASSERT_TRUE(file.CreateBeside(target.string()));
        EXPECT_TRUE(file.WriteAndCommit(data.data(), data.size()));
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask) << std::oct << (st.st_mode & 07777);
    }
    ::umask(was);
}
