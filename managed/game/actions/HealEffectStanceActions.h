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
    static pravix::String* OrbPath() { return pravix::Literal<"Effects/HealingOrb">(); }
    static pravix::String* CastAnimation() { return pravix::Literal<"orb_cast">(); }
    static pravix::String* CastSound() { return pravix::Literal<"orb_cast">(); }
    static pravix::String* BurstFrame() { return pravix::Literal<"orb_cast_06">(); }
    static pravix::String* BurstEffect() { return pravix::Literal<"orb_burst">(); }
    static pravix::String* HealSequence() { return pravix::Literal<"heal">(); }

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
    static pravix::String* OwnAnimation() { return pravix::Literal<"self_mend">(); }
    static pravix::String* OwnSound() { return pravix::Literal<"self_mend">(); }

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
    static pravix::String* FocusAnimation() { return pravix::Literal<"focus">(); }
    static pravix::String* OwnSound() { return pravix::Literal<"self_empower">(); }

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
    static pravix::String* OwnAnimation() { return pravix::Literal<"power_up">(); }
    static pravix::String* PowerUpSound() { return pravix::Literal<"power_up">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 2.0f;
};

class PowerUpSecondaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerUpSecondaryAction, ActionScriptBase)
public:
    PowerUpSecondaryAction() = default;

    static constexpr int32_t kReactionId = 111;
    static pravix::String* OwnAnimation() { return pravix::Literal<"power_up_b">(); }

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
    static pravix::String* OwnSound() { return pravix::Literal<"grant">(); }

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
    static pravix::String* OwnAnimation() { return pravix::Literal<"brief_afflict">(); }
    static pravix::String* OwnSound() { return pravix::Literal<"brief_afflict">(); }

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
    static pravix::String* StanceAnimation() { return pravix::Literal<"stance_enter">(); }
    static pravix::String* StrikeAnimation() { return pravix::Literal<"stance_strike">(); }
    static pravix::String* StrikeSound() { return pravix::Literal<"stance_strike">(); }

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
