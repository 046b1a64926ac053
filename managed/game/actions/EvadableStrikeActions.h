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
    static pravix::String* DrainSound() { return pravix::Literal<"drain">(); }
    static pravix::String* DrainFrame() { return pravix::Literal<"08">(); }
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
    static pravix::String* CastAnimation() { return pravix::Literal<"smash">(); }
    static pravix::String* CastSound() { return pravix::Literal<"power_strike">(); }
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
    static pravix::String* ChargeAnimation() { return pravix::Literal<"charge_cast">(); }
    static pravix::String* ReleaseAnimation() { return pravix::Literal<"finish">(); }
    static pravix::String* WhooshPrefix() { return pravix::Literal<"whoosh_">(); }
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
    static pravix::String* AttackAnimationB() { return pravix::Literal<"strike">(); }
    static pravix::String* PairedSound1() { return pravix::Literal<"paired_1">(); }
    static pravix::String* PairedSound2() { return pravix::Literal<"paired_2">(); }
    static pravix::String* FirstAttackSound() { return pravix::Literal<"attack_first">(); }
    static pravix::String* SecondAttackSound() { return pravix::Literal<"attack_second">(); }
    static pravix::String* SlamSound() { return pravix::Literal<"slam">(); }
    static pravix::String* CleaveSound() { return pravix::Literal<"cleave">(); }
};
} // namespace Game
