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
    static constexpr pravix::TextConstant<"target_mark"> MarkAnimation{};
    static constexpr pravix::TextConstant<"voice_"> VoicePrefix{};
    static constexpr pravix::TextConstant<"target_mark"> MarkSound{};
    static constexpr pravix::TextConstant<"target_mark_hit"> MarkHitSound{};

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
    static constexpr pravix::TextConstant<"skill_pose"> SkillPose{};
    static constexpr pravix::TextConstant<"cells_burst"> BurstSound{};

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

    static constexpr pravix::TextConstant<"quick_hit"> QuickHitSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// A sure shot for the acting unit's lower attack value, never doubled.
class FixedHitAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedHitAction, ActionScriptBase)
public:
    FixedHitAction() = default;

    static constexpr pravix::TextConstant<"fixed_hit"> FixedHitAnimation{};
    static constexpr pravix::TextConstant<"plain_shot"> ShotSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Heals the target cell's unit by a share of its own maximum: the smaller share for a marked unit.
class HealTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HealTargetAction, ActionScriptBase)
public:
    HealTargetAction() = default;

    static constexpr int32_t kHealFrames = 9;
    static constexpr pravix::TextConstant<"mend"> MendSound{};
    static constexpr pravix::TextConstant<"target_heal"> HealEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(trackedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};

// The attack pose the hits and the heal share.
inline constexpr pravix::TextConstant<"attack_pose"> AttackPoseAnimation{};
} // namespace Game
