#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A boss's place in the fight: the two anchor points it moves between, the one it stands at, and how many
// summonings it has made since it last devoured a minion.
class BossState : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BossState, TessalyEngine::PravixBehaviour)
public:
    BossState() = default;
    PRAVIX_FIELD(anchorPoints, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(anchorIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
