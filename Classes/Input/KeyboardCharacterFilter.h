#pragma once
#include <cstddef>
#include <string>

// The on-screen keyboard refuses emoji and pictographs as they are typed or pasted: one refused
// composed character sequence refuses the whole change.

// The sequence (offset, length in UTF-16 units) is an emoji: a supplementary character from U+1D000 to
// U+1F9FF, a keycap sequence (second unit U+20E3), or one of the pictographs of the basic plane.
bool IsFilteredCharacterSequence(const std::u16string& text, size_t offset, size_t length);
bool ContainsFilteredCharacter(const std::u16string& text);
