#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls minions from the pool (two at first, one more with every summoning since the last devour) while
// fewer than maxMinions are active.
class SummonMinionsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonMinionsAction, ActionScriptBase)
public:
    SummonMinionsAction();
    static constexpr pravix::TextConstant<"summon_pose"> SummonPose{};
    static constexpr pravix::TextConstant<"summon_cry"> SummonCry{};
    static constexpr pravix::TextConstant<"minion_summon"> MinionSound{};
    static constexpr int32_t kReactionId = 120;
    static bool IsMinion(GridUnit* unit);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(spawnPoints, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(minionPool, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(bonusMinionA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(bonusMinionB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseSummonCount, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(maxMinions, pravix::kFieldPublic, int32_t) = 6;

    // The boss's summoning with this action's tuning, run by `by` with its summon sound's volume: the count
    // and pool from the boss's summonings and its computer's options, then each minion while under the cap.
    pravix::Routine MakeMinionSummoningRoutine(ActionScriptBase* by, float volume);
};
} // namespace Game
