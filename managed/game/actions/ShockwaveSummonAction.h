#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/game/actions/SummonMinionsAction.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Throws back the party units around the target, calls its wave beside the boss, moves the boss to its other
// anchor and summons minions with the boss's summoning action.
class ShockwaveSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ShockwaveSummonAction, ActionScriptBase)
public:
    ShockwaveSummonAction() = default;
    static constexpr pravix::TextConstant<"shockwave"> ShockwavePose{};
    static constexpr pravix::TextConstant<"shockwave_"> ShockwavePrefix{};
    static constexpr int32_t kReactionId = 124;
    static bool IsMinion(GridUnit* unit) { return SummonMinionsAction::IsMinion(unit); }
    // Exactly a summoning action, not a class derived from it.
    static bool IsSummonerAction(ActionScriptBase* action);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(waveUnits, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};
} // namespace Game
