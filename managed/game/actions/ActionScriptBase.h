#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/StatBlock.h"

namespace Game
{
class GameItem;

// The base of a member's scripted actions: what the profile's bonus sum and the item texts read of it.
class ActionScriptBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionScriptBase, TessalyEngine::PravixBehaviour)
public:
    ActionScriptBase() = default;

    // The base amount a weapon action scales.
    int32_t alternateValue = 0;
    // In the member's active set.
    bool equipped = false;
    // The stage index from which the action can be used.
    int32_t unlockLevel = 0;
    // Added to the profile's bonus sum while the action is equipped and unlocked.
    pravix::Ref<StatBlock> stats;
    // The charge needed before the action can be used.
    int32_t chargeCost = 1;
    // The item that grants the action, or none.
    pravix::Ref<GameItem> sourceItem;
};
} // namespace Game
