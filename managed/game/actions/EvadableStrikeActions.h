#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on one target unit. Simple, SlowKnockback, QuickKnockback and TwinAfflict honour the dodge and
// differ in their wind-up and what follows the hit; the others ignore it.

class SimpleStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SimpleStrikeAction, ActionScriptBase)
public:
    SimpleStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// A slam that pushes the target three cells.
class SlowKnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SlowKnockbackStrikeAction, ActionScriptBase)
public:
    SlowKnockbackStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// A quick cleave that pushes the target knockbackCells.
class QuickKnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickKnockbackStrikeAction, ActionScriptBase)
public:
    QuickKnockbackStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// A hit that leaves two afflictions: the first lowers evasion and counter chance by the two factors, the
// second its value a turn.
class TwinAfflictStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TwinAfflictStrikeAction, ActionScriptBase)
public:
    TwinAfflictStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(firstFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(secondFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
};

// A hit and a push that take drainAmount from the charge of every action of the target's unit; a charge
// may go below 0.
class DrainingKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DrainingKnockbackAction, ActionScriptBase)
public:
    DrainingKnockbackAction() = default;
    static constexpr pravix::TextConstant<"drain"> DrainSound{};
    static constexpr pravix::TextConstant<"08"> DrainFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(drainAmount, pravix::kFieldPublic, int32_t) = 20;
};

// A heavier blow, waited for; a critical adds nothing.
class PowerStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerStrikeAction, ActionScriptBase)
public:
    PowerStrikeAction() = default;
    static constexpr pravix::TextConstant<"smash"> CastAnimation{};
    static constexpr pravix::TextConstant<"power_strike"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};

// A hit raised by bonusFactor that leaves a mark taking effectValue from its target's move range.
class MarkingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkingStrikeAction, ActionScriptBase)
public:
    MarkingStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(bonusFactor, pravix::kFieldPublic, float) = 0.2f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 50;
};

// Two uses: the first charges (an effect on the unit until the release, the action ready again at once,
// the computer's first weighted action made its choice); the next releases the strike and gives the
// weight back.
class ChargeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeStrikeAction, ActionScriptBase)
public:
    ChargeStrikeAction() = default;
    static constexpr pravix::TextConstant<"charge_cast"> ChargeAnimation{};
    static constexpr pravix::TextConstant<"finish"> ReleaseAnimation{};
    static constexpr pravix::TextConstant<"whoosh_"> WhooshPrefix{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(chargeValue, pravix::kFieldPublic, int32_t) = 10;
    // The first weight as it was before the charge.
    PRAVIX_FIELD(savedWeight, pravix::kFieldPublic, float) = 0;

private:
    pravix::Routine ChargeRoutine();
    pravix::Routine ReleaseRoutine();
};

// Literals the strikes above share.
struct EvadableStrikeNames
{
    static constexpr pravix::TextConstant<"strike"> AttackAnimationB{};
    static constexpr pravix::TextConstant<"paired_1"> PairedSound1{};
    static constexpr pravix::TextConstant<"paired_2"> PairedSound2{};
    static constexpr pravix::TextConstant<"attack_first"> FirstAttackSound{};
    static constexpr pravix::TextConstant<"attack_second"> SecondAttackSound{};
    static constexpr pravix::TextConstant<"slam"> SlamSound{};
    static constexpr pravix::TextConstant<"cleave"> CleaveSound{};
};
} // namespace Game
