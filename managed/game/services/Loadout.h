#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LoadoutItem.h"

namespace Game
{
// On the profile's child object: the items equipped for the player's side, by slot 0 to 4.
class Loadout : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Loadout, TessalyEngine::PravixBehaviour)
public:
    using ItemTable = pravix::Dictionary<int32_t, pravix::Ref<GameItem>>;

    Loadout() = default;

    static constexpr int32_t kSlotCount = 5;
    // The side's owner number on the items it wears.
    static constexpr int32_t kOwner = 0;

    // Takes the inventory's loadout items the side wears, the first of each slot.
    PRAVIX_MESSAGE(void, SetUpLoadout);
    // Wears the item in its slot; the one worn there before loses its owner. Saves the inventory.
    void Equip(LoadoutItem* item);

    // Null until the loadout is set up.
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemTable>);
};
} // namespace Game
