#pragma once

#include "Platform/Pravix/String.h"

// Separators that several screens put between a caption and its value, and between two such pairs.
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
} // namespace Game::GameText
