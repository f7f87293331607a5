/*
 * Keeps the recent paths in a vector, newest at index 0, and moves them to and from the profile as
 * numbered entries. Add holds the list to kSize entries without duplicates; the menu text is built
 * on request and never changes the stored path.
 */
#include "shell/RecentFileList.h"

#include <algorithm>

namespace {

const char kSection[] = "Recent File List";
constexpr size_t kShortLength = 30;

std::string KeyOf(size_t index) {
    return "File" + std::to_string(index + 1);
}

// "/home/user/deep/folder/banner.vtb" becomes "/home/.../banner.vtb" when too long.
std::string ShortenPath(const std::string& path) {
    if (path.size() <= kShortLength)
        return path;
    const size_t name = path.find_last_of('/');
    if (name == std::string::npos || name == 0)
        return path;
    // Only whole middle folders go: "/folder/file" has none and stays as it is, and a long file
    // name can still leave the result above the limit.
    const size_t firstEnd = path.find('/', 1);
    if (firstEnd == std::string::npos || firstEnd >= name)
        return path;
    return path.substr(0, firstEnd) + "/..." + path.substr(name);
}

} // namespace

void CRecentFileList::ReadList(IProfile& profile) {
    m_Paths.clear();
    for (size_t i = 0; i < kSize; ++i) {
        std::string path = profile.GetProfileString(kSection, KeyOf(i), "");
        if (path.empty())
            break;
        m_Paths.push_back(std::move(path));
    }
}

void CRecentFileList::WriteList(IProfile& profile) const {
    // All places are written, so after a removal the old last entry is blanked and ReadList stops
    // there.
    for (size_t i = 0; i < kSize; ++i)
        profile.WriteProfileString(kSection, KeyOf(i), i < m_Paths.size() ? m_Paths[i] : "");
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty())
        return;
    // Erasing first makes a repeated path move up: adding C to A, B, C gives C, A, B. The match is
    // exact and case-sensitive.
    m_Paths.erase(std::remove(m_Paths.begin(), m_Paths.end(), path), m_Paths.end());
    m_Paths.insert(m_Paths.begin(), path);
    if (m_Paths.size() > kSize)
        m_Paths.resize(kSize);
}

void CRecentFileList::Remove(size_t index) {
    if (index < m_Paths.size())
        m_Paths.erase(m_Paths.begin() + std::ptrdiff_t(index));
}

std::string CRecentFileList::GetMenuText(size_t index) const {
    std::string text = "&" + std::to_string(index + 1) + " ";
    // Shortening comes before the doubling, so added "&" characters do not count towards the
    // length. An index out of range throws from at().
    for (char c : ShortenPath(m_Paths.at(index))) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}
