#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A one-turn guard for the acting unit, ticking in the first part of the cycle whatever its side.
class BriefSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefSelfEffectAction, ActionScriptBase)
public:
    BriefSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 130;
    static pravix::String* FocusAnimation() { return pravix::Literal<"brief_focus">(); }
    static pravix::String* AttackSound() { return pravix::Literal<"attack_first">(); }
    static pravix::String* FocusSound() { return pravix::Literal<"brief_focus">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(firstFactor, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(secondFactor, pravix::kFieldPublic, float) = 1.0f;
};

// An attack boost for the acting unit.
class SelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEffectAction, ActionScriptBase)
public:
    SelfEffectAction() = default;

    static pravix::String* AttackAnimation() { return pravix::Literal<"attack_a">(); }
    static pravix::String* EmpowerSound() { return pravix::Literal<"self_boost">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// The squad rally's boost for the acting unit, with a spoken line and a chant.
class VoicedSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(VoicedSelfEffectAction, ActionScriptBase)
public:
    VoicedSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 52;
    static pravix::String* AttackAnimation() { return pravix::Literal<"attack_c">(); }
    static pravix::String* LeadSound() { return pravix::Literal<"blink_lead">(); }
    static pravix::String* ChantSound() { return pravix::Literal<"chant">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Heals the acting unit by healFactor of its maximum, then guards it for one turn.
class BriefSelfMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefSelfMendAction, ActionScriptBase)
public:
    BriefSelfMendAction() = default;

    static constexpr int32_t kReactionId = 143;
    static pravix::String* MendAnimation() { return pravix::Literal<"brief_mend">(); }
    static pravix::String* MendSound() { return pravix::Literal<"brief_mend">(); }
    static pravix::String* MendEffect() { return pravix::Literal<"brief_mend_glow">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.2f;
};

// An aura on the acting unit, handed the action's eight stored settings unchanged.
class ConfiguredSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ConfiguredSelfEffectAction, ActionScriptBase)
public:
    ConfiguredSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 39;
    static pravix::String* AuraAnimation() { return pravix::Literal<"configured_aura">(); }
    static pravix::String* AuraSound() { return pravix::Literal<"configured_aura">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectSettings, pravix::kFieldPublic, EffectSettings);
};

// A defence boost on the target cell's unit, under a hex visual.
class TargetEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TargetEffectAction, ActionScriptBase)
public:
    TargetEffectAction() = default;

    static constexpr int32_t kReactionId = 53;
    static pravix::String* HexAnimation() { return pravix::Literal<"target_hex">(); }
    static pravix::String* HexFrame() { return pravix::Literal<"target_hex_07">(); }
    static pravix::String* HexEffect() { return pravix::Literal<"target_hex_glow">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};

// Hobbles and lays bare every unit on the acting unit's marked cells, 0.2 s between a unit's two effects.
class MarkedCellsEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedCellsEffectAction, ActionScriptBase)
public:
    MarkedCellsEffectAction() = default;

    static constexpr int32_t kReactionId = 43;
    static constexpr int32_t kHobbleValue = 3;
    static constexpr float kExposedFactor = 0.5f;
    // The mark effect shows the mark animation's frames.
    static pravix::String* MarkAnimation() { return pravix::Literal<"cell_mark">(); }
    static pravix::String* FirstMarkFrame() { return pravix::Literal<"cell_mark_01">(); }
    static pravix::String* SecondMarkFrame() { return pravix::Literal<"cell_mark_08">(); }
    static pravix::String* MarkSound() { return pravix::Literal<"cell_mark">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
