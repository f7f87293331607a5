#include "platform/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new folder of the process's own under the system's temporary folder; empty on failure.
std::string MakeFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / "vantora-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        return made;
    return {};
}

// A folder (not a link to one) that this process's user owns.
bool IsOwnFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

struct PrivateFolder {
    std::mutex mutex;
    std::string path;
    ~PrivateFolder() {
        if (!path.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
};

PrivateFolder& TheFolder() {
    static PrivateFolder folder;
    return folder;
}

} // namespace

std::string GetPrivateTempFolder() {
    PrivateFolder& folder = TheFolder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    if (!folder.path.empty() && IsOwnFolder(folder.path))
        return folder.path;
    // Gone: the same name again when nothing took it (mkdir makes a new folder or fails), so
    // that the paths the program shows stay the same; else a new name.
    if (folder.path.empty() || mkdir(folder.path.c_str(), 0700) != 0)
        folder.path = MakeFolder();
    return folder.path;
}

std::string GetPrivateTempPath(const std::string& fileName) {
    const std::string folder = GetPrivateTempFolder();
    if (folder.empty())
        return {};
    std::string name = std::filesystem::path(fileName).filename().string();
    if (name.empty() || name == "." || name == "..")
        name = "file";
    return folder + "/" + name;
}
