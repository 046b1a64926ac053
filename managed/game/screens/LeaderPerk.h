#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/StatBlock.h"

namespace Game
{
// One purchasable perk of a leader, with its bonus statistics; owned by its position, in the store.
class LeaderPerk : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LeaderPerk, TessalyEngine::PravixBehaviour)
public:
    LeaderPerk() = default;

    static pravix::String* OwnedKeyPrefix() { return pravix::Literal<"perkOwned">(); }

    bool IsOwned();
    void SetOwned(bool owned);

    int32_t index = 0;
    pravix::Ref<StatBlock> stats;
};
} // namespace Game
