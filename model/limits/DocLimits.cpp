/*
 * Tests sizes against the limits and puts a passed limit into words for the user. CheckPictureSize
 * picks the limit, DescribeLimit writes its message, and ReportLimit shows or stores it. kNone
 * stands for success throughout and yields no text.
 */
#include "model/limits/DocLimits.h"

#include "platform/Hooks.h"

namespace {

// 67108864 as "67,108,864".
std::string WithSeparators(int64_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so an insertion does not shift the places still to come: 67108864 gets
    // its commas at 5 and then at 2.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(size_t(i), ",");
    return digits;
}

} // namespace

ELimit CheckPictureSize(double width, double height) {
    // The negated tests also refuse NaN.
    if (!(width <= DocLimits::kMaxSide && height <= DocLimits::kMaxSide))
        return ELimit::kSide;
    // 10000 x 10000 passes the side test but fails here, with 100,000,000 pixels against the usual
    // 67,108,864.
    if (!(width * height <= DocLimits::kMaxPixels))
        return ELimit::kPixels;
    return ELimit::kNone;
}

std::string DescribeLimit(ELimit limit) {
    using namespace DocLimits;
    switch (limit) {
    case ELimit::kNone:
        break;
    case ELimit::kOutlineSide:
        return "The object is too large: an outline may be at most " +
               WithSeparators(int64_t(kMaxOutlineSide)) +
               " pixels wide or high before it is scaled.";
    case ELimit::kSide:
        return "The object or image is too large: it may be at most " + WithSeparators(kMaxSide) +
               " pixels wide or high.";
    case ELimit::kPixels:
        return "The object or image is too large: it may have at most " +
               WithSeparators(int64_t(kMaxPixels)) + " pixels in all.";
    case ELimit::kTotalPixels:
        return "The banner is too large: the objects of all its frames together may have at most " +
               WithSeparators(int64_t(kMaxTotalPixels)) + " pixels.";
    case ELimit::kFrames:
        return "The banner is too large: it may have at most " + WithSeparators(kMaxFrames) +
               " frames.";
    }
    return {};
}

bool ReportLimit(ELimit limit) {
    if (limit == ELimit::kNone)
        return true;
    AfxMessageBox(DescribeLimit(limit), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool ReportLimit(ELimit limit, std::string* refusal) {
    // On success *refusal is left as it was, so callers should go by the returned value and not by
    // the string.
    if (!refusal || limit == ELimit::kNone)
        return ReportLimit(limit);
    *refusal = DescribeLimit(limit);
    return false;
}
