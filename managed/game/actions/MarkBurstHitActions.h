#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Marks the target cell's unit for effectTurns turns and flags the stage's rules broken; nothing is struck.
class MarkTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkTargetAction, ActionScriptBase)
public:
    MarkTargetAction() = default;

    static constexpr int32_t kReactionId = 37;
    // The mark effect shows the mark animation's frames.
    static pravix::String* MarkAnimation() { return pravix::Literal<"target_mark">(); }
    static pravix::String* VoicePrefix() { return pravix::Literal<"voice_">(); }
    static pravix::String* MarkSound() { return pravix::Literal<"target_mark">(); }
    static pravix::String* MarkHitSound() { return pravix::Literal<"target_mark_hit">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};

// Strikes every unit on the acting unit's marked cells with a roll of its own and knocks each back.
class MarkedCellsBurstAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedCellsBurstAction, ActionScriptBase)
public:
    MarkedCellsBurstAction() = default;

    static constexpr int32_t kReactionId = 62;
    static pravix::String* SkillPose() { return pravix::Literal<"skill_pose">(); }
    static pravix::String* BurstSound() { return pravix::Literal<"cells_burst">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// One evadable strike on the target with the damage roll.
class QuickHitAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickHitAction, ActionScriptBase)
public:
    QuickHitAction() = default;

    static pravix::String* QuickHitSound() { return pravix::Literal<"quick_hit">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// A sure shot for the acting unit's lower attack value, never doubled.
class FixedHitAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedHitAction, ActionScriptBase)
public:
    FixedHitAction() = default;

    static pravix::String* FixedHitAnimation() { return pravix::Literal<"fixed_hit">(); }
    static pravix::String* ShotSound() { return pravix::Literal<"plain_shot">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Heals the target cell's unit by a share of its own maximum: the smaller share for a marked unit.
class HealTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HealTargetAction, ActionScriptBase)
public:
    HealTargetAction() = default;

    static constexpr int32_t kHealFrames = 9;
    static pravix::String* MendSound() { return pravix::Literal<"mend">(); }
    static pravix::String* HealEffect() { return pravix::Literal<"target_heal">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(trackedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};

// The attack pose the hits and the heal share.
inline pravix::String* AttackPoseAnimation()
{
    return pravix::Literal<"attack_pose">();
}
} // namespace Game
