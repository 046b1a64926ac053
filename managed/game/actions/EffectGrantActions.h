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
    static constexpr pravix::TextConstant<"brief_focus"> FocusAnimation{};
    static constexpr pravix::TextConstant<"attack_first"> AttackSound{};
    static constexpr pravix::TextConstant<"brief_focus"> FocusSound{};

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

    static constexpr pravix::TextConstant<"attack_a"> AttackAnimation{};
    static constexpr pravix::TextConstant<"self_boost"> EmpowerSound{};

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
    static constexpr pravix::TextConstant<"attack_c"> AttackAnimation{};
    static constexpr pravix::TextConstant<"blink_lead"> LeadSound{};
    static constexpr pravix::TextConstant<"chant"> ChantSound{};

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
    static constexpr pravix::TextConstant<"brief_mend"> MendAnimation{};
    static constexpr pravix::TextConstant<"brief_mend"> MendSound{};
    static constexpr pravix::TextConstant<"brief_mend_glow"> MendEffect{};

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
    static constexpr pravix::TextConstant<"configured_aura"> AuraAnimation{};
    static constexpr pravix::TextConstant<"configured_aura"> AuraSound{};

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
    static constexpr pravix::TextConstant<"target_hex"> HexAnimation{};
    static constexpr pravix::TextConstant<"target_hex_07"> HexFrame{};
    static constexpr pravix::TextConstant<"target_hex_glow"> HexEffect{};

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
    static constexpr pravix::TextConstant<"cell_mark"> MarkAnimation{};
    static constexpr pravix::TextConstant<"cell_mark_01"> FirstMarkFrame{};
    static constexpr pravix::TextConstant<"cell_mark_08"> SecondMarkFrame{};
    static constexpr pravix::TextConstant<"cell_mark"> MarkSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
