/*
 * Keeps image sources in a list in the order added, with a hash map from each pointer to its list
 * node and one multimap per kind for lookups by identity. AddUnique and Remove change all of these
 * together and count one reference per listed source. Two different sources may share an identity;
 * the lookups then return the one added first.
 */
#include "model/image/ImageSourceList.h"

namespace {

// Erases the entry of the key that holds the source.
template <class Map, class Key> void EraseEntry(Map& map, const Key& key, const void* source) {
    auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it) {
        // Other sources may share the key, so the entry is picked by pointer. If A and B name the
        // same file, removing A makes FindFile return B.
        if (it->second == source) {
            map.erase(it);
            return;
        }
    }
}

// The first listed source of the key: the lower bound of its range.
template <class Map, class Key>
typename Map::mapped_type FindFirst(const Map& map, const Key& key) {
    // The lower bound may be the entry of a greater key, so the key is compared before the entry
    // is used.
    auto it = map.lower_bound(key);
    return it != map.end() && it->first == key ? it->second : nullptr;
}

} // namespace

bool CImageSourceList::AddUnique(CImageSource* source) {
    if (!source || m_nodes.count(source))
        return false;
    auto node = m_list.insert(m_list.end(), source);
    // Each container may throw when it allocates. The kind's multimap is filled last, so only the
    // node map and the list ever need undoing.
    try {
        m_nodes.emplace(source, node);
        switch (source->GetKind()) {
        case CImageSource::kFile: {
            auto* file = static_cast<CFileImageSource*>(source);
            m_files.emplace(FileKey{file->GetFileTime(), file->GetFileSize(), file->GetPath()},
                            file);
            break;
        }
        case CImageSource::kBuiltin: {
            auto* builtin = static_cast<CResImageSource*>(source);
            m_builtins.emplace(builtin->GetImageNumber(), builtin);
            break;
        }
        case CImageSource::kPair: {
            auto* pair = static_cast<CResImageSource*>(source);
            m_pairs.emplace(std::make_pair(pair->GetFirst(), pair->GetSecond()), pair);
            break;
        }
        default:
            break;
        }
    } catch (...) {
        // Listed in full or not at all.
        m_nodes.erase(source);
        m_list.erase(node);
        throw;
    }
    // The reference is taken once nothing more can throw, so the rollback has none to give back.
    source->AddRef();
    return true;
}

bool CImageSourceList::Remove(CImageSource* source) {
    auto found = m_nodes.find(source);
    if (found == m_nodes.end())
        return false;
    // The list node is erased first, while the map entry holding its iterator still exists.
    m_list.erase(found->second);
    m_nodes.erase(found);
    switch (source->GetKind()) {
    case CImageSource::kFile: {
        auto* file = static_cast<CFileImageSource*>(source);
        // The key is rebuilt from the source, whose identity fields have no setters, so it equals
        // the key used on adding.
        EraseEntry(m_files, FileKey{file->GetFileTime(), file->GetFileSize(), file->GetPath()},
                   source);
        break;
    }
    case CImageSource::kBuiltin:
        EraseEntry(m_builtins, static_cast<CResImageSource*>(source)->GetImageNumber(), source);
        break;
    case CImageSource::kPair: {
        auto* pair = static_cast<CResImageSource*>(source);
        EraseEntry(m_pairs, std::make_pair(pair->GetFirst(), pair->GetSecond()), source);
        break;
    }
    default:
        break;
    }
    // Released last: this may destroy the source, whose fields were needed above.
    source->Release();
    return true;
}

void CImageSourceList::ReleaseAll() {
    std::list<CImageSource*> sources;
    // The list is emptied before any source is released, so destructors run while the list and its
    // indexes hold no pointers to dying sources.
    sources.swap(m_list);
    m_nodes.clear();
    m_files.clear();
    m_builtins.clear();
    m_pairs.clear();
    for (CImageSource* source : sources)
        source->Release();
}

CFileImageSource* CImageSourceList::FindFile(int64_t fileTime, uint32_t size,
                                             const std::string& path) const {
    return FindFirst(m_files, FileKey{fileTime, size, path});
}

CResImageSource* CImageSourceList::FindResource(int32_t imageNumber) const {
    return FindFirst(m_builtins, imageNumber);
}

CResImageSource* CImageSourceList::FindPair(int32_t first, int32_t second) const {
    return FindFirst(m_pairs, std::make_pair(first, second));
}
