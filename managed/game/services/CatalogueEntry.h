#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;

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

// An entry of a catalogue that names an item and what it takes.
class CatalogueEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CatalogueEntry, TessalyEngine::PravixBehaviour)
public:
    CatalogueEntry();

    // What the entry takes for the item (none: the entry itself); the entry's own list here.
    virtual RequirementList* GetRequirements(GameItem* item);

    PRAVIX_FIELD(requirements, pravix::kFieldPublic, pravix::Ref<RequirementList>);
};
} // namespace Game
