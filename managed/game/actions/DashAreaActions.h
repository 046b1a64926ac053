#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on more than one unit: two runs along a line that strike every foe passed before the last open
// cell, a burst on the target and the party around it, and a channelled barrage over the marked cells.
// Their looping sounds stop whatever ends the script.

// Lands on the open cell farthest behind the target within dashReach and strikes the foes on the way.
class LineDashThroughAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LineDashThroughAction, ActionScriptBase)
public:
    LineDashThroughAction() = default;
    static constexpr pravix::TextConstant<"dash_cast"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"dash_windup"> WindUpSound{};
    static constexpr pravix::TextConstant<"dash_run"> DashAnimation{};
    // The run loop of the charges.
    static constexpr pravix::TextConstant<"charge_loop"> DashSound{};
    static constexpr pravix::TextConstant<"dash_land"> LandingAnimation{};
    static constexpr pravix::TextConstant<"dash_land"> LandingSound{};
    static constexpr pravix::TextConstant<"dash_hit_"> HitSoundPrefix{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(dashReach, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// Runs to the target cell, or the last open cell before it, striking the foes on the way; a critical adds
// nothing.
class RushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RushAction, ActionScriptBase)
public:
    RushAction() = default;
    static constexpr pravix::TextConstant<"rush"> RushAnimation{};
    static constexpr pravix::TextConstant<"rush_loop"> RushSound{};
    static constexpr pravix::TextConstant<"rush_end"> RushEndSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 0.5f;
};

// Strikes the target first, whatever its side, then the party units around it, each pushed a cell.
class BurstKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BurstKnockbackAction, ActionScriptBase)
public:
    BurstKnockbackAction() = default;
    static constexpr pravix::TextConstant<"burst_windup"> WindUpSound{};
    static constexpr pravix::TextConstant<"burst"> BurstSound{};
    static constexpr pravix::TextConstant<"burst"> BurstEffect{};
    static constexpr int32_t kBurstFrames = 13;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Channels with the camera shaking, then pans over the marked cells and strikes each standing unit.
class BarrageAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BarrageAction, ActionScriptBase)
public:
    BarrageAction() = default;
    static constexpr pravix::TextConstant<"barrage_channel"> ChannelSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

struct DashAreaNames
{
    // The burst's and the barrage's impact.
    static constexpr pravix::TextConstant<"burst_impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"strike"> AttackAnimationB{};
};
} // namespace Game
