// A LOGFONT of a face name and height (negative: pixels per em), for the font tests.
#pragma once

#include "platform/Fonts.h"

#include <string_view>

inline LOGFONT MakeLogFont(std::string_view face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    SetFaceName(lf, face);
    return lf;
}
