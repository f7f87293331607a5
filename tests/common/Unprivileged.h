// Checks that depend on permissions, made as a user the system holds to them. Root may write
// anything, and CI runs the tests as root: there the check runs in a child process that has
// dropped to the unprivileged user nobody, so that it is never skipped; a teammate owns the
// files of another user. The files the check uses must be open to that user (GiveToCheckUser;
// UnprivilegedFolder makes a folder for them).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t kNobodyId = 65534;

// The user the check runs as: the test's own, or nobody under root.
inline uid_t CheckUserId() {
    return ::geteuid() == 0 ? kNobodyId : ::geteuid();
}

// Makes the file or folder the check user's (under root; the test's own already are).
inline void GiveToCheckUser(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.c_str(), kNobodyId, kNobodyId), 0) << path;
    }
}

// A new, empty folder that the check user owns, reachable by that user (outside the program's
// private folder, which only its owner may enter).
inline std::filesystem::path UnprivilegedFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / ("vantora-" + name + "-XXXXXX")).string();
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << pattern;
    const fs::path folder = made ? fs::path(made) : fs::path();
    if (!folder.empty()) {
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        GiveToCheckUser(folder);
    }
    return folder;
}

// A second user and a group they share with the check user under root, for files that the
// check user may write but does not own.
constexpr uid_t kTeammateId = 65533;
constexpr gid_t kTeamGroupId = 65533;

// True when files can be given to the teammate: only root may give a file away.
inline bool CanActAsTwoUsers() {
    return ::geteuid() == 0;
}

// Runs the check (made of the test's assertions) as the check user, a member of the team group
// under root; a failure in it fails the test.
inline void RunAsCheckUser(const std::function<void()>& check) {
    if (::geteuid() != 0) {
        check();
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = ::setgroups(1, &kTeamGroupId) == 0 && ::setgid(kNobodyId) == 0 &&
                             ::setuid(kNobodyId) == 0;
        if (dropped)
            check();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the check as user nobody failed (wait status " << status << ")";
}
