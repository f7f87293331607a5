// A list of image sources holding one counted reference per element, in the order they were
// added. Membership and the lookups by image identity take logarithmic time or better, so a
// reader that meets every record of a large file through the list stays linear.
#pragma once

#include "model/image/ImageSource.h"

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

class CImageSourceList {
public:
    CImageSourceList() = default;
    CImageSourceList(const CImageSourceList&) = delete;
    CImageSourceList& operator=(const CImageSourceList&) = delete;
    ~CImageSourceList() { ReleaseAll(); }

    // Appends the source with a reference unless it is already listed; false when it was.
    bool AddUnique(CImageSource* source);
    void ReleaseAll();
    // Drops the source and its reference; false when it was not listed.
    bool Remove(CImageSource* source);

    // The first listed source of that identity; null when none.
    CFileImageSource* FindFile(int64_t fileTime, uint32_t size, const std::string& path) const;
    CResImageSource* FindResource(int32_t imageNumber) const;
    CResImageSource* FindPair(int32_t first, int32_t second) const;

    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    using FileKey = std::tuple<int64_t, uint32_t, std::string>;

    // Sources of one identity keep the order they were added in: a multimap inserts an equal
    // key after those already there, so the first of a range is the first listed.
    std::list<CImageSource*> m_list;
    std::unordered_map<const CImageSource*, std::list<CImageSource*>::iterator> m_nodes;
    std::multimap<FileKey, CFileImageSource*> m_files;
    std::multimap<int32_t, CResImageSource*> m_builtins;
    std::multimap<std::pair<int32_t, int32_t>, CResImageSource*> m_pairs;
};
