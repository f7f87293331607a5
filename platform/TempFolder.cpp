#include "platform/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

struct PrivateFolder {
    std::string path;
    PrivateFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / "vantora-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            path = made;
    }
    ~PrivateFolder() {
        if (!path.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
};

} // namespace

const std::string& GetPrivateTempFolder() {
    static PrivateFolder folder;
    return folder.path;
}

std::string GetPrivateTempPath(const std::string& fileName) {
    const std::string& folder = GetPrivateTempFolder();
    if (folder.empty())
        return {};
    std::string name = std::filesystem::path(fileName).filename().string();
    if (name.empty() || name == "." || name == "..")
        name = "file";
    return folder + "/" + name;
}
