#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Ends the owner's affliction and vulnerability, then gives it a gain and its harmful price for three turns.
class RallyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RallyAction, ActionScriptBase)
public:
    RallyAction() = default;

    static constexpr int32_t kReactionId = 142;
    static constexpr int32_t kEffectTurns = 3;
    static constexpr pravix::TextConstant<"rally"> CastAnimation{};
    static constexpr pravix::TextConstant<"rally_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactorC, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectFactorB, pravix::kFieldPublic, float) = 0.3f;
};

// A harmful effect on the target for three turns, valued with the owner's group.
class AfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictAction, ActionScriptBase)
public:
    AfflictAction() = default;

    static constexpr int32_t kEffectTurns = 3;
    static constexpr pravix::TextConstant<"afflict"> CastAnimation{};
    static constexpr pravix::TextConstant<"afflict_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.2f;
};

// A harmful effect on the target for extraTurns + 2 turns.
class LingeringAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LingeringAfflictAction, ActionScriptBase)
public:
    LingeringAfflictAction() = default;

    static constexpr int32_t kReactionId = 56;
    static constexpr int32_t kEffectFrame = 10;
    static constexpr pravix::TextConstant<"linger"> CastAnimation{};
    static constexpr pravix::TextConstant<"linger_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(extraTurns, pravix::kFieldPublic, int32_t) = 2;
};

// Ends every effect on the target, one after another.
class DispelAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DispelAction, ActionScriptBase)
public:
    DispelAction() = default;

    static constexpr int32_t kReactionId = 148;
    static constexpr pravix::TextConstant<"dispel"> CastAnimation{};
    static constexpr pravix::TextConstant<"dispel_cast"> CastSound{};
    static constexpr pravix::TextConstant<"dispel"> DispelEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// A fifty-turn effect on the owner, which then holds its stance animation.
class StanceAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StanceAction, ActionScriptBase)
public:
    StanceAction() = default;

    static constexpr int32_t kStanceTurns = 50;
    static constexpr float kStanceFactor = 20.0f;
    static constexpr int32_t kCastFramesPerSecond = 9;
    static constexpr pravix::TextConstant<"Stance taken"> LogLine{};
    static constexpr pravix::TextConstant<"stance_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"stance_cast_08"> StanceFrame{};
    static constexpr pravix::TextConstant<"impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"stance"> StanceAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    // The action's own script alone, waited for: no charge spent, no rolls.
    pravix::Routine MakeStanceRoutine();
};
} // namespace Game
