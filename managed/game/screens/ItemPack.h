#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// One content of a pack: a catalogue item by display name and its weight in the draw.
class ItemPackEntry : public pravix::Object
{
    PRAVIX_OBJECT(ItemPackEntry, pravix::Object)
public:
    ItemPackEntry() = default;

    pravix::Ref<pravix::String> itemName;
    int32_t weight = 0;
};

// A pack of items on a prefab of the pack folder: its price, icon and weighted contents, offered from a
// save slot on. Its texts are the items' table's under the pack's object name.
class ItemPack : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ItemPack, TessalyEngine::PravixBehaviour)
public:
    using EntryList = pravix::List<pravix::Ref<ItemPackEntry>>;

    ItemPack();

    // The name, else the object's name.
    pravix::String* GetLocalizedName();
    // The description, else "".
    pravix::String* GetLocalizedDescription();

    // The price.
    int32_t amount = 0;
    pravix::Ref<pravix::String> iconSprite;
    pravix::Ref<EntryList> entries;
    int32_t requiredSlot = 0;
};
} // namespace Game
