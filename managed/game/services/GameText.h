#pragma once

#include "Platform/Pravix/String.h"

// Texts that several screens share: the separators between a caption and its value and between two such
// pairs, and the suffix of an animation's first frame.
namespace Game::GameText
{
inline pravix::String* ValueSeparator()
{
    return pravix::Literal<" ">();
}
inline pravix::String* PairSeparator()
{
    return pravix::Literal<"  ">();
}
// The first frame of a sprite animation, after its name.
inline pravix::String* FirstFrameSuffix()
{
    return pravix::Literal<"_00">();
}
// Between a held count and the count needed.
inline pravix::String* PartSeparator()
{
    return pravix::Literal<" / ">();
}
} // namespace Game::GameText
