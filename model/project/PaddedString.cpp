/*
 * Writes and reads byte-counted text, both sides deriving the pad from the stored length, not the
 * original one: 65535 is odd, so a cut string is padded too.
 */
#include "model/project/PaddedString.h"

#include "platform/BinaryIO.h"

#include <algorithm>

void WritePaddedString(CFile& file, const std::string& text) {
    const size_t n = std::min<size_t>(text.size(), UINT16_MAX);
    WriteLE<uint16_t>(file, static_cast<uint16_t>(n));
    file.Write(text.data(), static_cast<UINT>(n));
    if (n % 2)
        WriteLE<BYTE>(file, 0);
}

std::string ReadPaddedString(CFile& file) {
    const uint16_t n = ReadLE<uint16_t>(file);
    std::string text(n, '\0');
    ReadExact(file, text.data(), n);
    if (n % 2)
        file.Seek(1, CFile::current);
    return text;
}
