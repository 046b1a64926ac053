#pragma once
#include <string>
#include <vector>

// Small helpers over the standard library string (not counted under a memory label). Each returns a
// new string or appends to `out`, leaving its arguments unchanged.

std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatStringCString(const std::string& a, const char* b);
// s without the characters of `set` at either end; those inside stay.
std::string TrimCharacters(const std::string& s, const std::string& set);
// Appends the non-empty runs between occurrences of c to out. With maxParts of 1 or more, at most
// maxParts parts: the last one is the unsplit rest after the separator that ended part maxParts - 1
// (for 1, s itself). maxParts of 0 or less means no limit.
void SplitString(const std::string& s, char c, std::vector<std::string>& out, int maxParts);
