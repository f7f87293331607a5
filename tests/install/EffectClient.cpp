// A program of its own that uses the installed effects library and its headers: one step of
// an iris wipe, called through the base class, so the library's constructor and virtual table
// do the work.
#include "effects/QelImgEffect.h"

#include <cstdio>

using namespace QelImgEffectLib;

namespace {

// Blue, green and red of the pixel at (x, y), row y counted from the top.
unsigned long PixelAt(BITMAPINFOHEADER* dib, int x, int y) {
    const unsigned char* p =
        CGeneralEffect::GetDibImageBits(dib) + 4 * ((dib->biHeight - 1 - y) * dib->biWidth + x);
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

} // namespace

int main() {
    BITMAPINFOHEADER* src = CGeneralEffect::CreateSimple32BitsDIB(16, 16, RGB(255, 255, 255), 255);
    BITMAPINFOHEADER* dst = CGeneralEffect::CreateSimple32BitsDIB(16, 16, RGB(0, 0, 0), 255);
    if (!src || !dst)
        return 1;

    CIrisWipeEffect iris;
    CGeneralEffect& effect = iris;
    effect.DoRender(dst, src, 0.5);
    // Half way the star has revealed the centre and not yet the corners.
    const unsigned long centre = PixelAt(dst, 8, 8);
    const unsigned long corner = PixelAt(dst, 0, 0);
    std::printf("centre %06lx corner %06lx\n", centre, corner);

    delete[] reinterpret_cast<unsigned char*>(src);
    delete[] reinterpret_cast<unsigned char*>(dst);
    return centre == 0xFFFFFF && corner == 0 ? 0 : 1;
}
