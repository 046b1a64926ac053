#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// A new array of the texts in their order.
inline pravix::Array<pravix::Ref<pravix::String>>* TextArray(std::initializer_list<pravix::String*> texts)
{
    auto* array = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int32_t>(texts.size()));
    int32_t i = 0;
    for (pravix::String* text : texts)
        array->Data()[i++] = text;
    return array;
}
} // namespace Game
