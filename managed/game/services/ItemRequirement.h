#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// One requirement of a catalogue entry: a count of the item of that name.
class ItemRequirement : public pravix::Object
{
    PRAVIX_OBJECT(ItemRequirement, pravix::Object)
public:
    ItemRequirement() = default;
    ItemRequirement(pravix::String* itemName, int32_t itemCount) : name(itemName), count(itemCount) {}

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};

using RequirementList = pravix::List<pravix::Ref<ItemRequirement>>;
} // namespace Game
