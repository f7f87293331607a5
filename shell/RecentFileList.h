// The list of the 4 most recently used project files, newest first, kept in the profile
// section "Recent File List" under "File1".."File4".
#pragma once

#include "platform/Profile.h"

#include <string>
#include <vector>

class CRecentFileList {
public:
    static constexpr size_t kSize = 4;

    // Entries "File1".."File4" in order; a gap ends the list.
    void ReadList(IProfile& profile);
    // Writes the entries, and empty text in the places without one.
    void WriteList(IProfile& profile) const;

    // Puts the path first; an entry already there moves up, the oldest falls off a full list.
    void Add(const std::string& path);
    void Remove(size_t index);
    size_t GetSize() const { return m_Paths.size(); }
    const std::string& operator[](size_t index) const { return m_Paths.at(index); }

    // The menu text of an entry: "&<n> " and the path shortened to about 30 characters by
    // dropping middle folders, with any "&" doubled.
    std::string GetMenuText(size_t index) const;

private:
    std::vector<std::string> m_Paths;
};
