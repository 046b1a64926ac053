#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// Copies of one catalogue item that crafting another uses up.
class RecipeEntry : public pravix::Object
{
    PRAVIX_OBJECT(RecipeEntry, pravix::Object)
public:
    RecipeEntry() : itemName(pravix::String::Empty()) {}

    PRAVIX_FIELD(itemName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
