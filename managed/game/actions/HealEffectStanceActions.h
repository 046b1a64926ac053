#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class UnitEffectBase;

// Drops an orb onto the target that heals half its maximum health, or strikes it when the owner carries a
// ReversalComponent.
class HealingOrbAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HealingOrbAction, ActionScriptBase)
public:
    HealingOrbAction() = default;

    static constexpr int32_t kReactionId = 35;
    static constexpr float kOrbHeight = 0.3f;
    static constexpr pravix::TextConstant<"Effects/HealingOrb"> OrbPath{};
    static constexpr pravix::TextConstant<"orb_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"orb_cast"> CastSound{};
    static constexpr pravix::TextConstant<"orb_cast_06"> BurstFrame{};
    static constexpr pravix::TextConstant<"orb_burst"> BurstEffect{};
    static constexpr pravix::TextConstant<"heal"> HealSequence{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.5f;
};

// Heals the owner, then gives it an effect.
class SelfMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfMendAction, ActionScriptBase)
public:
    SelfMendAction() = default;

    static constexpr int32_t kReactionId = 28;
    static constexpr pravix::TextConstant<"self_mend"> OwnAnimation{};
    static constexpr pravix::TextConstant<"self_mend"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Gives the owner an effect valued 1, whatever its group.
class SelfEmpowerAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEmpowerAction, ActionScriptBase)
public:
    SelfEmpowerAction() = default;

    static constexpr int32_t kReactionId = 68;
    static constexpr int32_t kEffectValue = 1;
    static constexpr pravix::TextConstant<"focus"> FocusAnimation{};
    static constexpr pravix::TextConstant<"self_empower"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 1.0f;
};

// A one-turn power-up on the owner; the factor goes to the power-up the owner carried first.
class PowerUpPrimaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerUpPrimaryAction, ActionScriptBase)
public:
    PowerUpPrimaryAction() = default;

    static constexpr int32_t kReactionId = 77;
    static constexpr int32_t kEffectFrame = 21;
    static constexpr pravix::TextConstant<"power_up"> OwnAnimation{};
    static constexpr pravix::TextConstant<"power_up"> PowerUpSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 2.0f;
};

class PowerUpSecondaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerUpSecondaryAction, ActionScriptBase)
public:
    PowerUpSecondaryAction() = default;

    static constexpr int32_t kReactionId = 111;
    static constexpr pravix::TextConstant<"power_up_b"> OwnAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 2.0f;
};

class GrantTargetEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GrantTargetEffectAction, ActionScriptBase)
public:
    GrantTargetEffectAction() = default;

    static constexpr int32_t kReactionId = 76;
    static constexpr int32_t kGrantFrame = 17;
    static constexpr pravix::TextConstant<"grant"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// A harmful effect on the target for one turn.
class BriefAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefAfflictAction, ActionScriptBase)
public:
    BriefAfflictAction() = default;

    static constexpr int32_t kReactionId = 149;
    static constexpr pravix::TextConstant<"brief_afflict"> OwnAnimation{};
    static constexpr pravix::TextConstant<"brief_afflict"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.5f;
};

// One use puts the owner into a lasting stance: the action ready again at once and, for a computer that
// chooses by an action table, its first action forced to weight 1 and its fixed opening off. The next ends the
// stance with a strike and a knock-back. The weight and the opening come back however the stance ends, by this
// action or by a dispel or cleanse.
class StanceToggleStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StanceToggleStrikeAction, ActionScriptBase)
public:
    StanceToggleStrikeAction() = default;

    static constexpr int32_t kEnterReactionId = 84;
    static constexpr int32_t kLeaveReactionId = 85;
    static constexpr int32_t kStrikeFrame = 5;
    static constexpr pravix::TextConstant<"stance_enter"> StanceAnimation{};
    static constexpr pravix::TextConstant<"stance_strike"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"stance_strike"> StrikeSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(stanceValue, pravix::kFieldPublic, int32_t) = 800;
    PRAVIX_FIELD(savedWeight, pravix::kFieldPublic, float) = 0;

private:
    // Until the stance is gone; then, unless this action ended it, the saved weight and the opening return.
    pravix::Routine MakeStanceWatchRoutine(UnitEffectBase* stance);
    void RestoreComputerChoice();
    bool leavingStance = false;
};
} // namespace Game
