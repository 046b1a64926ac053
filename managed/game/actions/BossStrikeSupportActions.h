#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's strikes and support on the one unit of the target cell: four strikes that differ in
// timing, dodge and push, an unscaled shot, an affliction, a mend, and an action that does nothing.

// Dodged, it only nudges the target; otherwise a waited hit and a push.
class KnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(KnockbackStrikeAction, ActionScriptBase)
public:
    KnockbackStrikeAction() = default;
    static constexpr pravix::TextConstant<"knockback_strike"> StrikeSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// A waited hit a frame into the skill pose, unless dodged.
class BasicStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BasicStrikeAction, ActionScriptBase)
public:
    BasicStrikeAction() = default;
    static constexpr pravix::TextConstant<"basic_strike"> StrikeSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// Never dodged: a hit left resolving and a push.
class HeavyKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HeavyKnockbackAction, ActionScriptBase)
public:
    HeavyKnockbackAction() = default;
    static constexpr pravix::TextConstant<"heavy_knockback"> StrikeSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// The heavy push with a voice, after which the computer stops favouring it.
class VoicedKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(VoicedKnockbackAction, ActionScriptBase)
public:
    VoicedKnockbackAction() = default;
    static constexpr pravix::TextConstant<"voiced"> VoicedAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// The owner's bare roll, never doubled, left resolving.
class PlainShotAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PlainShotAction, ActionScriptBase)
public:
    PlainShotAction() = default;
    static constexpr pravix::TextConstant<"plain_shot"> ShotSound{};
    static constexpr int32_t kShotFramesPerSecond = 12;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// A harmful factor effect on whoever stands on the target cell, no hit.
class FactorAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FactorAfflictAction, ActionScriptBase)
public:
    FactorAfflictAction() = default;
    static constexpr pravix::TextConstant<"afflict"> AfflictSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Heals a share of the target's maximum health, whichever side it is on.
class FactorMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FactorMendAction, ActionScriptBase)
public:
    FactorMendAction() = default;
    static constexpr pravix::TextConstant<"mend"> MendSound{};
    static constexpr pravix::TextConstant<"mend_glow"> MendEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};

// Takes no time and changes nothing.
class IdleAction : public ActionScriptBase
{
    PRAVIX_OBJECT(IdleAction, ActionScriptBase)
public:
    IdleAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
