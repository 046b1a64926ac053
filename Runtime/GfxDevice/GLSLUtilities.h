#pragma once
#include <cstdint>
#include <string>

// Text helpers of the GLSL programs: a combined program text holds each stage in an "#ifdef <STAGE>"
// block closed by "#endif", with the code all stages share outside the blocks.

// The bodies of every block of `keyword`, concatenated; `remainder` (when given) receives the source
// without those blocks, each block counted from its "#ifdef" through its "#endif" and the byte after
// it. A block without its "#endif" is not taken, nor a header whose keyword is only the start of a word.
std::string ExtractIfdefSection(const std::string& keyword, const std::string& source, std::string* remainder);

// The array rule of uniform introspection: the name ends in "[0]" (stored in `endsWithIndexZero` when
// given), or the array has more than one element.
bool IsArrayParameterName(const char* name, int32_t length, int32_t arraySize, bool* endsWithIndexZero);

// ASCII letters to capitals; every other byte, UTF-8 sequences included, unchanged.
std::string ToUpperAscii(const std::string& text);
