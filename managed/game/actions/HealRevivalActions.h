#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals by half the target's maximum health (less for a unit the content lists marked as summoned).
class TendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TendAction, ActionScriptBase)
public:
    TendAction() = default;

    static constexpr int32_t kHealFrame = 15;
    static constexpr pravix::TextConstant<"spell"> SpellAnimation{};
    static constexpr pravix::TextConstant<"tend_cast"> CastSound{};
    static constexpr pravix::TextConstant<"mend"> MendSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(otherHealFraction, pravix::kFieldPublic, float) = 0.5f;
};

// The tend after a reaction line and the whole spell animation.
class BriskTendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriskTendAction, ActionScriptBase)
public:
    BriskTendAction() = default;

    static constexpr int32_t kReactionId = 87;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(otherHealFraction, pravix::kFieldPublic, float) = 0.5f;
};

// A heal whose owner, named with the tag, readies at once instead of casting.
class RecoverAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RecoverAction, ActionScriptBase)
public:
    RecoverAction() = default;

    static constexpr int32_t kReactionId = 144;
    static constexpr int32_t kHealFrame = 4;
    static constexpr pravix::TextConstant<"[ready]"> OwnerTag{};
    static constexpr pravix::TextConstant<"ready"> ReadyAnimation{};
    static constexpr pravix::TextConstant<"finish"> FinishAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.4f;
};

// A heal, then the power-up effect on the healed unit with the amount.
class InvigorateAction : public ActionScriptBase
{
    PRAVIX_OBJECT(InvigorateAction, ActionScriptBase)
public:
    InvigorateAction() = default;

    static constexpr int32_t kReactionId = 44;
    static constexpr pravix::TextConstant<"glow"> GlowName{};
    static constexpr pravix::TextConstant<"invigorate_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.2f;
    PRAVIX_FIELD(effectAmount, pravix::kFieldPublic, int32_t) = 50;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// Heals every unit on the owner's target cells, or strikes them when the owner carries a ReversalComponent;
// only the last cell's hit is waited for.
class SpreadMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SpreadMendAction, ActionScriptBase)
public:
    SpreadMendAction() = default;

    static constexpr int32_t kReactionId = 34;
    static constexpr pravix::TextConstant<"spread_mend"> CastAnimation{};
    static constexpr pravix::TextConstant<"spread_mend_cast"> CastSound{};
    static constexpr pravix::TextConstant<"spread_mend_05"> AuraFrame{};
    static constexpr pravix::TextConstant<"mend_aura"> AuraEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.3f;
};

// Brings the fallen unit on the target cell back with half its maximum health, on its cell (the free cell
// nearest it when another unit stands there now), with every effect on it ended.
class ReviveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ReviveAction, ActionScriptBase)
public:
    ReviveAction() = default;

    static constexpr int32_t kReactionId = 38;
    static constexpr int32_t kReviveVoices = 3;
    static constexpr pravix::TextConstant<"revive"> CastAnimation{};
    static constexpr pravix::TextConstant<"revive_voice_"> VoicePrefix{};
    static constexpr pravix::TextConstant<"revive"> ReviveSound{};
    static constexpr pravix::TextConstant<"revive_glow"> GlowEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
