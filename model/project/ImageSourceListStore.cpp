/*
 * Forwards to the record functions; the :: keeps WriteImageSource from calling itself.
 */
#include "model/project/ImageSourceListStore.h"

#include "model/project/ImageSourceRecord.h"

void CImageSourceListStore::WriteImageSource(CFile& file, const CImageSource& source) {
    ::WriteImageSource(file, source);
}

CImageSource* CImageSourceListStore::ReadImageSource(CFile& file) {
    return ::ReadImageSource(file, m_list);
}
