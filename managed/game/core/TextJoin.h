#pragma once
#include <initializer_list>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringBuilder.h"

namespace Game
{
// The texts one after another, as one text; a null part adds nothing.
inline pravix::String* JoinTexts(std::initializer_list<pravix::String*> parts)
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    for (pravix::String* part : parts)
        text->Append(part);
    return text->ToString();
}
} // namespace Game
