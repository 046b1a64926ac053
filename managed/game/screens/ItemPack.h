#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/ItemPackEntry.h"

namespace Game
{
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
    PRAVIX_FIELD(amount, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(iconSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<EntryList>);
    PRAVIX_FIELD(requiredSlot, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
