#pragma once

#include "Platform/Pravix/String.h"

// Texts that several screens share: the separators between a caption and its value and between two such
// pairs, and the suffix of an animation's first frame.
namespace Game::GameText
{
inline constexpr pravix::TextConstant<" "> ValueSeparator{};
inline constexpr pravix::TextConstant<"  "> PairSeparator{};
// The first frame of a sprite animation, after its name.
inline constexpr pravix::TextConstant<"_00"> FirstFrameSuffix{};
// Between a held count and the count needed.
inline constexpr pravix::TextConstant<" / "> PartSeparator{};
} // namespace Game::GameText
