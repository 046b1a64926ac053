#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace ios
{
// The text's composed character sequences, in order, as (offset, length) in UTF-16 code units: a
// base character (a surrogate pair counts as one) with the combining marks, variation selectors,
// emoji modifiers and tags that follow it, sequences joined by U+200D, pairs of regional indicators,
// and CR LF. What the system's by-composed-character-sequences enumeration yields for the scripts
// this engine's keyboard is typed in.
void EnumerateComposedCharacterSequences(const std::u16string& text,
                                         const std::function<void(size_t offset, size_t length)>& visit);
} // namespace ios
