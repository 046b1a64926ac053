#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// One content of a pack: a catalogue item by display name and its weight in the draw.
class ItemPackEntry : public pravix::Object
{
    PRAVIX_OBJECT(ItemPackEntry, pravix::Object)
public:
    ItemPackEntry() = default;

    PRAVIX_FIELD(itemName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(weight, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
