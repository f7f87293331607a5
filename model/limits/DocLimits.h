// The limits of what a document may hold: the size of one object's render and of one picture,
// the pixels of all renders together, and the number of frames. Every path that creates or
// grows objects or frames refuses a change that would pass one, and the project and clipboard
// readers accept exactly what lies within them, so that whatever is saved opens again.
//
// Why these numbers. Banners are at most 2000 x 2000, about 4 million pixels.
//  - One object's render, and one picture (an image object's image, an image fill, pattern or
//    texture, an imported frame, a pasted bitmap): at most 32767 pixels a side, as project
//    files have always held, and 2^26 pixels (256 MiB at 32 bits, 8192 x 8192). That is
//    sixteen times the largest banner: room for an object dragged far past the banner's edges
//    and for photographs of up to 64 megapixels, while the image library's largest image
//    (16384 x 16384, 1 GiB) is refused when it would join a document.
//  - All renders together, over every frame and the background: 2^28 pixels (1 GiB at 32
//    bits). That is 67 full-size objects on the largest banner, over 4000 on a 728 x 90 one.
//    A render costs a project file a few bytes of outline, so this is what bounds the memory a
//    hostile file may make the reader allocate. Pictures are stored pixel for pixel in the
//    file, so their memory is bounded by its bytes and they do not count here.
//  - Frames: 100000, hundreds of times what an animation plays; an empty frame costs little.
//  - An outline, before its scale: 2^20 a side. Its curves and arcs are flattened at that size,
//    so a far larger one, even scaled down to a small render, would take the memory itself.
// Fuzz builds keep renders small so that the fuzzer explores code instead of painting.
#pragma once

#include <cstdint>
#include <string>

namespace DocLimits {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr int32_t kMaxSide = 2048;
constexpr double kMaxPixels = double(1 << 20);
constexpr double kMaxTotalPixels = double(1 << 22);
#else
constexpr int32_t kMaxSide = 32767;
constexpr double kMaxPixels = double(1 << 26);
constexpr double kMaxTotalPixels = double(1 << 28);
#endif
constexpr int32_t kMaxFrames = 100000;
constexpr double kMaxOutlineSide = double(1 << 20);

} // namespace DocLimits

// The limit a change would pass, if any.
enum class ELimit {
    kNone,
    kOutlineSide, // an outline's side before its scale
    kSide,        // a render's or a picture's side
    kPixels,      // a render's or a picture's pixels
    kTotalPixels, // the pixels of every render of the document together
    kFrames,      // the number of frames
};

// The limit a render or picture of width x height passes: kSide, then kPixels; kNone within
// both. Sizes that are not finite pass kSide.
ELimit CheckPictureSize(double width, double height);

// The message that names the limit; empty for kNone.
std::string DescribeLimit(ELimit limit);

// Shows the limit's message through the message box; true, with nothing shown, for kNone.
bool ReportLimit(ELimit limit);
// The same, but the message goes to *refusal instead when refusal is given.
bool ReportLimit(ELimit limit, std::string* refusal);
