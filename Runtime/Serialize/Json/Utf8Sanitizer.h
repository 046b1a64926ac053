#pragma once
#include <cstddef>
#include <string>

// Text headed for JSON output must be valid UTF-8 for its consumers.
bool IsValidUtf8(const char* text, size_t length);
// A copy in which each byte that starts no valid sequence (overlong forms, surrogates and code points
// above U+10FFFF included) is replaced by U+FFFD.
std::string SanitizeUtf8(const char* text, size_t length);
