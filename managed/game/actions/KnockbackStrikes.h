#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on the one unit of the target cell that end pushing it, and the bonus lunge. Far, Long and Snap
// honour the dodge.

// A lunge in, a blow of one and a half rolls, whatever the critical, and a push of knockbackCells.
class LungeSmashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LungeSmashAction, ActionScriptBase)
public:
    LungeSmashAction() = default;
    static constexpr pravix::TextConstant<"smash"> SmashAnimation{};
    static constexpr pravix::TextConstant<"05"> SmashFrame{};
    static constexpr pravix::TextConstant<"smash_impact"> ImpactSound{};
    static constexpr float kRollFactor = 1.5f;
    static constexpr int32_t kSmashFramesPerSecond = 12;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 0;
};

// A fixed range of damage, a push, and every action of the target drained of charge, below 0 if need be.
class DrainingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DrainingStrikeAction, ActionScriptBase)
public:
    DrainingStrikeAction() = default;
    static constexpr pravix::TextConstant<"06"> HitFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageMin, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageMax, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(chargeDrain, pravix::kFieldPublic, int32_t) = 20;
};

// The cast animation's blow and a push, never dodged.
class NudgeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(NudgeStrikeAction, ActionScriptBase)
public:
    NudgeStrikeAction() = default;
    static constexpr pravix::TextConstant<"nudge_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 1;
};

// The strike heard twice and a four-cell push.
class FarKnockStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarKnockStrikeAction, ActionScriptBase)
public:
    FarKnockStrikeAction() = default;
    static constexpr pravix::TextConstant<"far_knock_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Lunges in, strikes by the owner's member's two strike bonuses and returns to its cell.
class BonusLungeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BonusLungeStrikeAction, ActionScriptBase)
public:
    BonusLungeStrikeAction() = default;
    static constexpr pravix::TextConstant<"bonus_lunge"> LungeAnimation{};
    static constexpr pravix::TextConstant<"04"> ImpactFrame{};
    static constexpr pravix::TextConstant<"08"> HitFrame{};
    static constexpr pravix::TextConstant<"bonus_impact"> ImpactEffect{};
    static constexpr pravix::TextConstant<"bonus_lunge_a"> SoundA{};
    static constexpr pravix::TextConstant<"bonus_lunge_b"> SoundB{};
    static constexpr pravix::TextConstant<"bonus_lunge_c"> SoundC{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0;
};

// Waits its hit's resolution, then pushes five cells.
class LongKnockStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LongKnockStrikeAction, ActionScriptBase)
public:
    LongKnockStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 5;
};

// Pushes five cells while its hit still resolves, and ends with the push.
class SnapKnockStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SnapKnockStrikeAction, ActionScriptBase)
public:
    SnapKnockStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 5;
};
} // namespace Game
