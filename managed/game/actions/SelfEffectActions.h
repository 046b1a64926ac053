#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
// Gives the target an attack boost of effectFactor for effectTurns, under its own effect.
class GrantAllyEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GrantAllyEffectAction, ActionScriptBase)
public:
    GrantAllyEffectAction() = default;

    static constexpr int32_t kReactionId = 110;
    static constexpr pravix::TextConstant<"ally_grant"> GrantEffect{};
    static constexpr pravix::TextConstant<"ally_grant"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// The owner's heavy attack boost for effectTurns, at its class's strength.
class SelfEffectPrimaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEffectPrimaryAction, ActionScriptBase)
public:
    SelfEffectPrimaryAction() = default;

    static constexpr int32_t kReactionId = 132;
    static constexpr pravix::TextConstant<"self_primary"> CastAnimation{};
    static constexpr pravix::TextConstant<"self_primary"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// The owner's guard for effectTurns, at its class's strength.
class SelfEffectSecondaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEffectSecondaryAction, ActionScriptBase)
public:
    SelfEffectSecondaryAction() = default;

    static constexpr int32_t kReactionId = 133;
    static constexpr pravix::TextConstant<"self_secondary"> CastAnimation{};
    static constexpr pravix::TextConstant<"self_secondary"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// effectAmount of flat defence on the owner for effectTurns, under the cast's effect.
class SelfSurgeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfSurgeAction, ActionScriptBase)
public:
    SelfSurgeAction() = default;

    static constexpr int32_t kReactionId = 138;
    static constexpr pravix::TextConstant<"self_surge"> CastAnimation{};
    static constexpr pravix::TextConstant<"self_surge"> CastSound{};
    static constexpr pravix::TextConstant<"self_surge_effect"> CastEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectAmount, pravix::kFieldPublic, int32_t) = 30;
};

// effectFactor of evasion on the owner for effectTurns; no line and no sound.
class SelfFocusAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfFocusAction, ActionScriptBase)
public:
    SelfFocusAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// effectFactor of defence on the owner until something ends it.
class LastingSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LastingSelfEffectAction, ActionScriptBase)
public:
    LastingSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 46;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Breaks the owner's own armour for one turn.
class SelfBurdenAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfBurdenAction, ActionScriptBase)
public:
    SelfBurdenAction() = default;

    static constexpr int32_t kReactionId = 89;
    static constexpr pravix::TextConstant<"self_burden"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// A defeat its unit dealt gains meterGain, raised by the team's bonus; any other event only pauses.
class MeterBonusReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(MeterBonusReactionAction, TriggeredActionBase)
public:
    MeterBonusReactionAction() = default;

    using ExpectedEvent = GameEvtResolvePair;
    static constexpr pravix::TextConstant<"meter_bonus"> TextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(meterGain, pravix::kFieldPublic, float) = 5.0f;
};
} // namespace Game
