#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's summons in a formation: a U around the target open toward the acting unit, a pack around
// the acting unit, and units set beside random units of the battle.

// Calls a unit on every free cell of the U around a target in line with the acting unit.
class AmbushSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AmbushSummonAction, ActionScriptBase)
public:
    AmbushSummonAction();
    static constexpr pravix::TextConstant<"ambush"> AmbushSound{};
    // The U's cells in summoning order; none when the target is not in line with the acting unit.
    static std::vector<TessalyEngine::Vector2> AmbushCells(TessalyEngine::Vector2 actor, TessalyEngine::Vector2 target);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};

// Calls a pack one by one within a cell of the acting unit, each after its call.
class CallPackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CallPackAction, ActionScriptBase)
public:
    CallPackAction() = default;
    static constexpr pravix::TextConstant<"pack_call"> CallSound{};
    static constexpr pravix::TextConstant<"pack_voice_"> CallVoicePrefix{};
    static constexpr int32_t kReactionId = 72;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(packSize, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(packContentIndex, pravix::kFieldPublic, int32_t) = 39;
};

// Calls units beside random units of the battle: one drawn direction picks both the side and the kind.
class FlankSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FlankSummonAction, ActionScriptBase)
public:
    FlankSummonAction();
    static constexpr pravix::TextConstant<"wind_up"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"flank_a"> FlankSoundA{};
    static constexpr pravix::TextConstant<"flank_b"> FlankSoundB{};
    static constexpr int32_t kReach = 5;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(packSize, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(scatterDirections, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(summonKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};
// Calls a pack along the acting unit's rows, up to eight columns either side, 0.3 s apart.
class SummonPackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonPackAction, ActionScriptBase)
public:
    SummonPackAction() = default;
    static constexpr pravix::TextConstant<"attack_c"> CastAnimation{};
    static constexpr pravix::TextConstant<"pack_summon"> PackSound{};
    // The drain's sound.
    static constexpr pravix::TextConstant<"drain"> SecondPackSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(packSize, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(packContentIndex, pravix::kFieldPublic, int32_t) = 23;
};

// Calls two of kind 23 close by, then fades out and back in on the free cell nearest its target.
class SummonBlinkAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonBlinkAction, ActionScriptBase)
public:
    SummonBlinkAction() = default;
    static constexpr pravix::TextConstant<"blink_lead"> LeadSound{};
    static constexpr pravix::TextConstant<"blink"> BlinkSound{};
    static constexpr pravix::TextConstant<"blink_arrival"> ArrivalSound{};
    static constexpr pravix::TextConstant<"blink_arrive"> ArrivalAnimation{};
    static constexpr int32_t kReactionId = 51;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Calls two of kind 22 beside itself, then blinks to the free cell nearest the farthest of its target cells.
class FarBlinkSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarBlinkSummonAction, ActionScriptBase)
public:
    FarBlinkSummonAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
