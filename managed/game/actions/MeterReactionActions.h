#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/GameEventRecords.h"

namespace TessalyEngine
{
class Coroutine;
}

namespace Game
{
// The steps the meter, chance and meter-bonus reactions share: their notices, read from one table with one
// placeholder, and the battle-meter gain raised by the team's bonus.
struct ReactionTexts
{
    static constexpr pravix::TextConstant<"General"> Table{};
    static constexpr pravix::TextConstant<"{amount}"> Placeholder{};

    // The key's text with the placeholder replaced, as a notice of the feed.
    static void Notice(pravix::String* key, pravix::String* value);
    // The key's text, or nothing, as a plain line of the feed; with a value, the placeholder replaced by it.
    static void Line(pravix::String* key, pravix::String* value = nullptr);
    // The team's meter-gain bonus, a fraction.
    static float MeterGainBonus();
    // The feed's meter routine with the amount, on the action, for the caller to wait on.
    static TessalyEngine::Coroutine* MeterGain(ActionScriptBase* action, float amount);
};

// The four reactions that add a fixed amount to the meter: the notice, the gain, a pause.
class MeterReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(MeterReactionAction, TriggeredActionBase)
public:
    MeterReactionAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    virtual pravix::String* TextKey() = 0;

    PRAVIX_FIELD(meterAmount, pravix::kFieldPublic, int32_t) = 1;
};

class MeterTrickleAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterTrickleAction, MeterReactionAction)
public:
    MeterTrickleAction() = default;
    pravix::String* TextKey() override { return pravix::Literal<"meter_trickle">(); }
};

class MeterSurgeAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterSurgeAction, MeterReactionAction)
public:
    MeterSurgeAction() { meterAmount = 6; }
    pravix::String* TextKey() override { return pravix::Literal<"meter_surge">(); }
};

class MeterPulseAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterPulseAction, MeterReactionAction)
public:
    MeterPulseAction() = default;
    pravix::String* TextKey() override { return pravix::Literal<"meter_pulse">(); }
};

class MeterBurstAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterBurstAction, MeterReactionAction)
public:
    MeterBurstAction() { meterAmount = 10; }
    pravix::String* TextKey() override { return pravix::Literal<"meter_burst">(); }
};

// A defeat the unit dealt gains the high amount, damage it dealt the low one, any other event nothing.
class EventMeterAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(EventMeterAction, TriggeredActionBase)
public:
    EventMeterAction() = default;

    using HighEvent = GameEvtResolvePair;
    using LowEvent = GameEvtResolveSource;
    static constexpr pravix::TextConstant<"meter_defeat"> HighTextKey{};
    static constexpr pravix::TextConstant<"meter_damage"> LowTextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(lowMeterAmount, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(highMeterAmount, pravix::kFieldPublic, int32_t) = 10;
};

// Once a round: the meter gain and one turn's charge for every action of its unit; later runs of the same
// round only give their raise back.
class RoundChargeAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(RoundChargeAction, TriggeredActionBase)
public:
    RoundChargeAction() = default;

    static constexpr pravix::TextConstant<"round_charge"> TextKey{};
    static constexpr pravix::TextConstant<"round_charge_line"> ChargeTextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(meterAmount, pravix::kFieldPublic, int32_t) = 10;
    // The round of the last run that did the work; −1 before the first.
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = -1;
};

// Gives its unit an attack boost of effectFactor for effectTurns, releasing in the frame it starts.
class ReactiveEffectAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(ReactiveEffectAction, TriggeredActionBase)
public:
    ReactiveEffectAction() = default;

    static constexpr pravix::TextConstant<"cast"> CastAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
