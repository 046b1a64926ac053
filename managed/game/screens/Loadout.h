#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/GameItem.h"

namespace Game
{
// On the profile's child object: the items equipped for the player's side, by slot 0 to 4.
class Loadout : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Loadout, TessalyEngine::PravixBehaviour)
public:
    Loadout() = default;

    // Null until the loadout is set up.
    pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>> items;
};
} // namespace Game
