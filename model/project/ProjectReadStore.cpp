/*
 * Adds up the pixels charged during a load and refuses the file once they pass the limit.
 */
#include "model/project/ProjectReadStore.h"

#include "model/limits/DocLimits.h"
#include "model/project/FileErrors.h"

void CProjectReadStore::ChargeRender(const CFile& file, double pixels) {
    m_dRenderPixels += pixels;
    // The negated test also refuses NaN.
    if (!(m_dRenderPixels <= DocLimits::kMaxTotalPixels))
        ThrowInvalidFile(file);
}
