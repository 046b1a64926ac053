#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/String.h"

namespace Game
{
// The text at the index in the list, the first at 0; the fallback for an index outside the list.
inline pravix::String* TextByIndex(int32_t index, std::initializer_list<pravix::String*> texts,
                                   pravix::String* outside = nullptr)
{
    return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts.begin()[index] : outside;
}
} // namespace Game
