#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/actions/SquadSummonAction.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// As the squad, each summon of one of four kinds drawn with equal chance.
class MixedSquadSummonAction : public SquadSummonAction
{
    PRAVIX_OBJECT(MixedSquadSummonAction, SquadSummonAction)
public:
    MixedSquadSummonAction();
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};
} // namespace Game
