#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's summons around the acting unit: quakes that call a swarm, calls of minions, squads and
// pairs. Each summon is waited for before the next point is drawn; a point with no free cell is skipped.

// Throws back the party units in the 9 x 9 square around the target, then calls nine of kind 89.
class QuakeSwarmAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuakeSwarmAction, ActionScriptBase)
public:
    QuakeSwarmAction() = default;
    static constexpr pravix::TextConstant<"quake_cast"> QuakeAnimation{};
    static constexpr pravix::TextConstant<"quake_windup"> QuakeSound{};
    static constexpr pravix::TextConstant<"rumble"> RumbleSound{};
    static constexpr pravix::TextConstant<"crack_"> CrackPrefix{};
    static constexpr int32_t kSwarmKind = 89;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};

// Calls six of kind 89 far around the acting unit, then guards it for the turn by its two settings.
class MinionCallAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MinionCallAction, ActionScriptBase)
public:
    MinionCallAction() = default;
    static constexpr pravix::TextConstant<"minion_shout"> CallSound{};
    static constexpr int32_t kReactionId = 107;
    static constexpr int32_t kCalls = 6;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectSettingA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(effectSettingB, pravix::kFieldPublic, float) = 1.0f;
};

// Calls units of one kind within a cell of the acting unit.
class SquadSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SquadSummonAction, ActionScriptBase)
public:
    SquadSummonAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonTotal, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(summonKind, pravix::kFieldPublic, int32_t) = 23;

protected:
    // The squad's summons, each of the kind the function picks.
    pravix::Routine SummonSquad(int32_t (*pickKind)(SquadSummonAction*));
};

// As the squad, each summon of one of four kinds drawn with equal chance.
class MixedSquadSummonAction : public SquadSummonAction
{
    PRAVIX_OBJECT(MixedSquadSummonAction, SquadSummonAction)
public:
    MixedSquadSummonAction();
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};

// Two summons of one kind up to four columns and a row from the acting unit, each after its pose.
class SummonPairAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonPairAction, ActionScriptBase)
public:
    SummonPairAction() = default;
    static constexpr pravix::TextConstant<"summon_pose"> SummonPose{};
    static constexpr pravix::TextConstant<"pair_call"> SummonSound{};
    static constexpr int32_t kReactionId = 61;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 45;
    PRAVIX_FIELD(summonRepeats, pravix::kFieldPublic, int32_t) = 2;
};

// The computer side's quake: fixed damage on the party units in the 9 x 9 square around the target, then four
// units of kind 22 close by. (The quake that calls the horde is QuakeSummonAction.)
class FixedQuakeSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedQuakeSummonAction, ActionScriptBase)
public:
    FixedQuakeSummonAction() = default;
    static constexpr pravix::TextConstant<"burst_impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"quake_effect_"> QuakeEffect{};
    static constexpr int32_t kSummonKind = 22;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(quakeMin, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(quakeMax, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
};
} // namespace Game
