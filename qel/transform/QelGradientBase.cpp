#include "qel/transform/QelGradientBase.h"

#include "qel/transform/QelGradientRamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Table entries per pixel of the gradient line: finer than the pixels, so looking a position up
// adds under an eighth of a pixel's colour change.
constexpr double kEntriesPerPixel = 4;
constexpr int kMinEntries = 257;
constexpr int kMaxEntries = 16385;

} // namespace

CQelGradientBase::CQelGradientBase(const CQelGradientColorsDefine& define, BYTE reverse, int)
    : m_Define(define), m_bReverse(reverse != 0) {}

BOOL CQelGradientBase::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32))
        return FALSE;
    const int width = image->GetWidth();
    const double span = GetSpan(width, image->GetHeight());
    const double wanted = std::isfinite(span) ? std::ceil(span * kEntriesPerPixel) + 1 : 0;
    CQelGradientRamp ramp;
    ramp.Build(m_Define, m_bReverse,
               static_cast<int>(std::clamp<double>(wanted, kMinEntries, kMaxEntries)));

    const CQelGradientRamp::Pixel* table = ramp.Data();
    const float last = static_cast<float>(ramp.Size() - 1);
    std::vector<float> t(static_cast<size_t>(width));
    std::vector<int32_t> index(static_cast<size_t>(width));
    QelForEachRow(*image, progress, [&](BYTE* row, int y) {
        ComputeRow(t.data(), y, width);
        for (int x = 0; x < width; ++x) {
            float f = t[x] * last;
            f = f >= 0 ? f : 0; // NaN goes to the start as well
            f = f <= last ? f : last;
            index[x] = static_cast<int32_t>(f + 0.5f);
        }
        for (int x = 0; x < width; ++x)
            std::memcpy(row + 4 * x, &table[index[x]], 4);
    });
    return TRUE;
}
