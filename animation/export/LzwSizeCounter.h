// The size a GIF image's LZW data would take in the file, found by running the image library's
// LZW table (CGifLzwTable) without writing anything, in 254-byte data sub-blocks. The GIF writer
// codes with the same table and code size, so the count is the written size to the byte.
#pragma once

#include "platform/WinTypes.h"
#include "qel/imageio/detail/GifLzwTable.h"

#include <cstdint>
#include <vector>

class CLzwSizeCounter {
public:
    // No bound: the count runs to the end.
    static constexpr DWORD kNoBound = 0xFFFFFFFFu;

    // Bytes of the image's data sub-blocks including their length bytes, without the
    // minimum-code-size byte and the block terminator. colour is a 1-, 4- or 8-bit palette image;
    // pixels whose mask bit is set (1-bit mask of its size, or null) count as transIndex. The
    // code size is the writer's: the fewest bits (2 at least) that hold the largest index the
    // data uses, at most those of paletteSize (a power of two up to 256; anything else allows 9
    // bits). interlaced takes the rows in the four-pass order. 0 for an image of another depth.
    // Once the size is sure to pass bound, the count stops and returns bound + 1: a caller that
    // only wants a size up to bound is spared the rest.
    DWORD Count(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, int transIndex,
                int paletteSize, BOOL interlaced, DWORD bound = kNoBound);

    // Decides, pixel by pixel in coding order, how the pixels set in optional (a 1-bit image of
    // colour's size) are written: with their colour or as transIndex, whichever lets the code
    // go on longer; both show the same on the screen. Pixels set in mask are transparent
    // anyway. The pixels that go transparent get their bit set in chosen (a 1-bit image of
    // colour's size, left as it is elsewhere). Returns the size so coded; 0 when an image does
    // not fit. Past bound it stops as Count does, chosen then holding only part of the choice.
    DWORD ChooseTransparent(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
                            const BITMAPINFOHEADER* optional, int transIndex, int paletteSize,
                            BOOL interlaced, BITMAPINFOHEADER* chosen, DWORD bound = kNoBound);

private:
    static bool Fits(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER*& mask);
    static bool IsMaskOf(const BITMAPINFOHEADER* mask, const BITMAPINFOHEADER* colour);
    // The pixels in coding order into m_symbols, masked ones as trans, as the writer gathers
    // them; with optional, also m_optional. Returns the largest index written.
    int Gather(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
               const BITMAPINFOHEADER* optional, int trans, bool interlaced);
    // Starts a stream whose codes begin at root + 1 bits: the table is empty, a clear code sent.
    void Begin(int root);
    // The code of prefix ent followed by c, or -1 and slot set to where that pair goes.
    int Find(int ent, int c, int& slot) const { return m_table.Find(ent, c, slot); }
    // Takes the pair under the next free code, or clears the table when it is full.
    void Add(int ent, int c, int slot) {
        if (m_table.Add(ent, c, slot))
            Output();
    }
    // When the size so far is next held against the bound: about once a row, never without one.
    struct CBoundCheck {
        CBoundCheck(size_t width, size_t pixels, DWORD bound)
            : stride(width ? width : 1), next(bound == kNoBound ? pixels : stride) {}
        size_t stride;
        size_t next;
    };
    // Codes pixel c after the string ent (a code), ent becoming the string it continues. False
    // once the size is sure to pass bound.
    bool Code(int& ent, int c, size_t q, CBoundCheck& check, DWORD bound);
    // The size of the data so far, whole sub-blocks; the final size is at least this.
    DWORD SizeSoFar() const;
    DWORD Finish(int ent);
    // How many pixels from position from on the string of code can take in, choosing either
    // value of optional pixels; branches bounds the choices tried both ways.
    int Reach(int code, size_t from, int& branches) const;
    // Sends one code: its bits, and the code width for the next one.
    void Output() {
        m_bits += uint64_t(m_table.Bits());
        m_table.Sent();
    }

    QelImageIO::CGifLzwTable m_table;
    uint64_t m_bits = 0; // bits of the codes sent
    // The pixels being chosen, in coding order: their indices and whether they are optional.
    std::vector<BYTE> m_symbols;
    std::vector<BYTE> m_optional;
    int m_nTrans = 0;
};
