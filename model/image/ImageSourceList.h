// A list of image sources holding one counted reference per element.
#pragma once

#include "model/image/ImageSource.h"

#include <list>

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

    CFileImageSource* FindFile(int64_t fileTime, uint32_t size, const std::string& path) const;
    CResImageSource* FindResource(int32_t imageNumber) const;
    CResImageSource* FindPair(int32_t first, int32_t second) const;

    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    std::list<CImageSource*> m_list;
};
