// The store of image-source records over an image-source list: while one file is written or
// read it hands every record naming the same image the same source, and keeps a counted
// reference to each source until it is emptied or destroyed.
#pragma once

#include "model/image/ImageSourceList.h"
#include "model/image/ImageSourceStore.h"

class CImageSourceListStore : public CImageSourceStore {
public:
    void WriteImageSource(CFile& file, const CImageSource& source) override;
    CImageSource* ReadImageSource(CFile& file) override;

    CImageSourceList& GetList() { return m_list; }
    const CImageSourceList& GetList() const { return m_list; }

private:
    CImageSourceList m_list;
};
