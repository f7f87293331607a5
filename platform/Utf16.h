// Conversions between UTF-8 (names and paths) and UTF-16 (text runs, face names of LOGFONT).
// Malformed input never fails: each bad sequence or lone surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// The longest start of the UTF-8 text of at most maxBytes bytes that ends between two
// characters (continuation bytes are never cut from their lead).
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);
