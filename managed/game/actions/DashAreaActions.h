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
    static pravix::String* WindUpAnimation() { return pravix::Literal<"dash_cast">(); }
    static pravix::String* WindUpSound() { return pravix::Literal<"dash_windup">(); }
    static pravix::String* DashAnimation() { return pravix::Literal<"dash_run">(); }
    // The run loop of the charges.
    static pravix::String* DashSound() { return pravix::Literal<"charge_loop">(); }
    static pravix::String* LandingAnimation() { return pravix::Literal<"dash_land">(); }
    static pravix::String* LandingSound() { return pravix::Literal<"dash_land">(); }
    static pravix::String* HitSoundPrefix() { return pravix::Literal<"dash_hit_">(); }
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
    static pravix::String* RushAnimation() { return pravix::Literal<"rush">(); }
    static pravix::String* RushSound() { return pravix::Literal<"rush_loop">(); }
    static pravix::String* RushEndSound() { return pravix::Literal<"rush_end">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 0.5f;
};

// Strikes the target first, whatever its side, then the party units around it, each pushed a cell.
class BurstKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BurstKnockbackAction, ActionScriptBase)
public:
    BurstKnockbackAction() = default;
    static pravix::String* WindUpSound() { return pravix::Literal<"burst_windup">(); }
    static pravix::String* BurstSound() { return pravix::Literal<"burst">(); }
    static pravix::String* BurstEffect() { return pravix::Literal<"burst">(); }
    static constexpr int32_t kBurstFrames = 13;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Channels with the camera shaking, then pans over the marked cells and strikes each standing unit.
class BarrageAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BarrageAction, ActionScriptBase)
public:
    BarrageAction() = default;
    static pravix::String* ChannelSound() { return pravix::Literal<"barrage_channel">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

struct DashAreaNames
{
    // The burst's and the barrage's impact.
    static pravix::String* ImpactSound() { return pravix::Literal<"burst_impact">(); }
    static pravix::String* AttackAnimationB() { return pravix::Literal<"strike">(); }
};
} // namespace Game
