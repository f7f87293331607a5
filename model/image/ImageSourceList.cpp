#include "model/image/ImageSourceList.h"

#include <algorithm>

bool CImageSourceList::AddUnique(CImageSource* source) {
    if (!source || std::find(m_list.begin(), m_list.end(), source) != m_list.end())
        return false;
    source->AddRef();
    m_list.push_back(source);
    return true;
}

bool CImageSourceList::Remove(CImageSource* source) {
    auto it = std::find(m_list.begin(), m_list.end(), source);
    if (it == m_list.end())
        return false;
    m_list.erase(it);
    source->Release();
    return true;
}

void CImageSourceList::ReleaseAll() {
    std::list<CImageSource*> sources;
    sources.swap(m_list);
    for (CImageSource* source : sources)
        source->Release();
}

CFileImageSource* CImageSourceList::FindFile(int64_t fileTime, uint32_t size,
                                             const std::string& path) const {
    for (CImageSource* source : m_list) {
        if (source->GetKind() != CImageSource::kFile)
            continue;
        auto* file = static_cast<CFileImageSource*>(source);
        if (file->IsSameFile(fileTime, size, path))
            return file;
    }
    return nullptr;
}

CResImageSource* CImageSourceList::FindResource(int32_t imageNumber) const {
    for (CImageSource* source : m_list) {
        if (source->GetKind() == CImageSource::kBuiltin &&
            static_cast<CResImageSource*>(source)->GetImageNumber() == imageNumber)
            return static_cast<CResImageSource*>(source);
    }
    return nullptr;
}

CResImageSource* CImageSourceList::FindPair(int32_t first, int32_t second) const {
    for (CImageSource* source : m_list) {
        if (source->GetKind() != CImageSource::kPair)
            continue;
        auto* pair = static_cast<CResImageSource*>(source);
        if (pair->GetFirst() == first && pair->GetSecond() == second)
            return pair;
    }
    return nullptr;
}
