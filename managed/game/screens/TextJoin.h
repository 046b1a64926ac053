#pragma once
#include <initializer_list>

#include "Platform/Pravix/String.h"

namespace Game
{
// The texts one after another, as one text.
inline pravix::String* JoinTexts(std::initializer_list<pravix::String*> parts)
{
    pravix::String* text = pravix::String::Empty();
    for (pravix::String* part : parts)
        text = pravix::String::Concat(text, part);
    return text;
}
} // namespace Game
