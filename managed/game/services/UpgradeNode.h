#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/StatBlock.h"

namespace Game
{
// One upgrade the player can own, named by its object; a chain of levels links each node to the next.
class UpgradeNode : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UpgradeNode, TessalyEngine::PravixBehaviour)
public:
    UpgradeNode() = default;

    static pravix::String* OwnedKeyPrefix() { return pravix::Literal<"upgradeOwned">(); }

    bool IsOwned();
    void SetOwned(bool owned);
    // Owned, and no owned next level that is itself active: of a chain's owned levels, the last of each
    // run of two counts.
    bool IsActive();

    pravix::Ref<UpgradeNode> nextLevel;
    // Added to the profile's bonus sum while the node is active.
    pravix::Ref<StatBlock> stats;
    // Taken from the balance after every run while the node is active.
    int32_t cost = 0;
};
} // namespace Game
