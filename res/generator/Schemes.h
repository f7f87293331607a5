// Colour schemes the picture makers choose from: a dark, a middle and a light tone of one hue
// family and an accent that goes with them.
#pragma once

#include "res/generator/Picture.h"

#include <array>

namespace ResGen {

struct Scheme {
    Rgb dark, mid, light, accent;
};

inline const std::array<Scheme, 24>& Schemes() {
    static const std::array<Scheme, 24> schemes = {{
        {Hex(0x0B2545), Hex(0x13315C), Hex(0x8DA9C4), Hex(0xEEF4ED)}, // navy
        {Hex(0x1B4332), Hex(0x40916C), Hex(0xB7E4C7), Hex(0xF4D35E)}, // forest
        {Hex(0x5F0F40), Hex(0x9A031E), Hex(0xFB8B24), Hex(0xFFD166)}, // sunset
        {Hex(0x03045E), Hex(0x0077B6), Hex(0x90E0EF), Hex(0xFFFFFF)}, // ocean
        {Hex(0x240046), Hex(0x5A189A), Hex(0xC77DFF), Hex(0xFF9E00)}, // violet
        {Hex(0x2B2D42), Hex(0x8D99AE), Hex(0xEDF2F4), Hex(0xEF233C)}, // slate
        {Hex(0x3D1308), Hex(0x9F2A00), Hex(0xF26419), Hex(0xF6AE2D)}, // fire
        {Hex(0x004B23), Hex(0x38B000), Hex(0xCCFF33), Hex(0xFFFFFF)}, // lime
        {Hex(0x590D22), Hex(0xC9184A), Hex(0xFF8FA3), Hex(0xFFF0F3)}, // rose
        {Hex(0x212529), Hex(0x495057), Hex(0xADB5BD), Hex(0x4CC9F0)}, // graphite
        {Hex(0x432818), Hex(0x99582A), Hex(0xFFE6A7), Hex(0xBB9457)}, // coffee
        {Hex(0x005F73), Hex(0x0A9396), Hex(0x94D2BD), Hex(0xEE9B00)}, // teal
        {Hex(0x14213D), Hex(0x1D3557), Hex(0xE5E5E5), Hex(0xFCA311)}, // midnight gold
        {Hex(0x7B2CBF), Hex(0xE0AAFF), Hex(0xF8F0FF), Hex(0x3C096C)}, // lavender
        {Hex(0x006D77), Hex(0x83C5BE), Hex(0xEDF6F9), Hex(0xE29578)}, // mint
        {Hex(0x6A040F), Hex(0xD00000), Hex(0xFFBA08), Hex(0xFAA307)}, // red gold
        {Hex(0x10002B), Hex(0x3C096C), Hex(0x7B2CBF), Hex(0xE0AAFF)}, // deep space
        {Hex(0x283618), Hex(0x606C38), Hex(0xFEFAE0), Hex(0xDDA15E)}, // olive
        {Hex(0x0D1B2A), Hex(0x415A77), Hex(0xE0E1DD), Hex(0x778DA9)}, // steel
        {Hex(0x7F4F24), Hex(0xB08968), Hex(0xEDE0D4), Hex(0x582F0E)}, // sand
        {Hex(0x023E8A), Hex(0x00B4D8), Hex(0xCAF0F8), Hex(0xFFB703)}, // sky
        {Hex(0x3A0CA3), Hex(0xF72585), Hex(0xFFC8DD), Hex(0x4CC9F0)}, // neon
        {Hex(0x1A1A1A), Hex(0x3A3A3A), Hex(0xD4AF37), Hex(0xF5E6B3)}, // black gold
        {Hex(0x2D6A4F), Hex(0x52B788), Hex(0xD8F3DC), Hex(0xFFB4A2)}, // spring
    }};
    return schemes;
}

} // namespace ResGen
