#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// One ingredient of a recipe: the display name of a catalogue item and how many of it the recipe takes.
class CraftIngredient : public pravix::Object
{
    PRAVIX_OBJECT(CraftIngredient, pravix::Object)
public:
    CraftIngredient() = default;

    PRAVIX_FIELD(itemName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
