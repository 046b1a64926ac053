#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on every unit of the owner's marked target cells, in the order they were marked, and the splash on
// the target and the side-0 units around it. None reads the dodge.

// A spin under a looping sound: each unit hit, pushed and voiced 0.1 s apart, nothing waited.
class WhirlSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(WhirlSweepAction, ActionScriptBase)
public:
    WhirlSweepAction() = default;
    static constexpr pravix::TextConstant<"whirl_cast"> CastSound{};
    static constexpr pravix::TextConstant<"whirl_loop"> LoopSound{};
    static constexpr pravix::TextConstant<"whirl_close"> ClosingSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};

// Each hit waited; only the last unit's push is.
class CleaveSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CleaveSweepAction, ActionScriptBase)
public:
    CleaveSweepAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// The cleave with its own cast sounds and no closing pause.
class ArcSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ArcSweepAction, ActionScriptBase)
public:
    ArcSweepAction() = default;
    static constexpr pravix::TextConstant<"arc_cast_a"> FirstCastSound{};
    static constexpr pravix::TextConstant<"arc_cast_b"> SecondCastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// Each unit hit, pushed (waited) and slowed, without a hit effect.
class AfflictingSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictingSweepAction, ActionScriptBase)
public:
    AfflictingSweepAction() = default;
    static constexpr pravix::TextConstant<"afflict_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"afflict_cast_a"> FirstCastSound{};
    static constexpr pravix::TextConstant<"afflict_cast_b"> SecondCastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.2f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectParam, pravix::kFieldPublic, int32_t) = 2;
};

// The target, then the side-0 units around it, 0.1 s apart.
class SplashStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SplashStrikeAction, ActionScriptBase)
public:
    SplashStrikeAction() = default;
    static constexpr pravix::TextConstant<"splash_cast_a"> FirstCastSound{};
    static constexpr pravix::TextConstant<"splash_cast_b"> SecondCastSound{};
    static constexpr int32_t kSplashedGroup = 0;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
