#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions that move units across the board: two leaps of the owner, the pull of the target beside it and
// the two rushes that run it up to a distant foe and hobble the party units around where it lands. A move
// that finds no cell leaves its unit where it stands.

// Leaps onto the free cell nearest the aimed one.
class DashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashAction, ActionScriptBase)
public:
    DashAction() = default;
    static constexpr pravix::TextConstant<"mover_dash"> DashSound{};
    static constexpr pravix::TextConstant<"mover_dash"> DashAnimation{};
    static constexpr pravix::TextConstant<"mover_land"> LandingAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Leaps onto the aimed cell itself.
class ChargeDashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeDashAction, ActionScriptBase)
public:
    ChargeDashAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Fades the target out and in again on the free cell beside the owner nearest its old cell.
class PullAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PullAction, ActionScriptBase)
public:
    PullAction() = default;
    static constexpr pravix::TextConstant<"mover_pull"> PullAnimation{};
    static constexpr pravix::TextConstant<"mover_pull"> PullEffect{};
    static constexpr pravix::TextConstant<"05"> PullFrame{};
    static constexpr pravix::TextConstant<"mover_pull_a"> PullSoundA{};
    static constexpr pravix::TextConstant<"mover_pull_b"> PullSoundB{};
    static constexpr int32_t kPullFrames = 11;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Runs to the free cell next to the computer's top threat nearest the owner, a random party unit's threat
// raised by 1 meanwhile and taken back on every way out.
class ThreatRushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatRushAction, ActionScriptBase)
public:
    ThreatRushAction() = default;
    static constexpr pravix::TextConstant<"mover_rush"> RushAnimation{};
    static constexpr pravix::TextConstant<"mover_rush"> RushSound{};
    static constexpr pravix::TextConstant<"mover_rush_loop"> RushLoopSound{};
    static constexpr pravix::TextConstant<"mover_rush_land"> RushLandingAnimation{};
    static constexpr pravix::TextConstant<"mover_jump"> JumpAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};

// Runs toward the diagonally farthest of its marked cells; without any it stays on its own.
class FarRushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarRushAction, ActionScriptBase)
public:
    FarRushAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
