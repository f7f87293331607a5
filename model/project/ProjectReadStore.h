// The store of one project file or clipboard block being read: the image-source list that
// makes every record naming the same image share one source, and the budget of pixels the
// objects read so far will take to draw.
#pragma once

#include "model/project/ImageSourceListStore.h"
#include "platform/File.h"

class CProjectReadStore : public CImageSourceListStore {
public:
    // Counts an object's render against the document's total (DocLimits.h); the invalid-file
    // exception once the objects of the file together would pass it.
    void ChargeRender(const CFile& file, double pixels);

private:
    double m_dRenderPixels = 0;
};
