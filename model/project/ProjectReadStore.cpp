#include "model/project/ProjectReadStore.h"

#include "model/project/FileErrors.h"
#include "model/project/ReadLimits.h"

void CProjectReadStore::ChargeRender(const CFile& file, double pixels) {
    m_dRenderPixels += pixels;
    // The negated test also refuses NaN.
    if (!(m_dRenderPixels <= ReadLimits::kMaxFileRenderPixels))
        ThrowInvalidFile(file);
}
