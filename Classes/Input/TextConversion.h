#pragma once
#include <string>

// The keyboard's texts cross between the engine's UTF-8 and the text inputs' UTF-16. Malformed
// input becomes U+FFFD.
std::u16string UTF16FromUTF8(const char* text);
std::string UTF8FromUTF16(const std::u16string& text);
