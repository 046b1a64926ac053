#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Charges along a line of cells, the scatter sweep, the burst and the rampage. None reads the dodge.

// The cells a charge from `from` toward `to` passes: it stops on the last open cell before a cell off the
// board or blocked, and strikes the units of other groups it passed before that cell; its own group's
// units neither stop nor are struck. Keys are rounded, halves to even.
struct LineScan
{
    TessalyEngine::Vector2 stop;
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck;
    static LineScan Run(int32_t group, TessalyEngine::Vector2 from, TessalyEngine::Vector2 to);
    // Each coordinate to the nearest integer, halves to even.
    static TessalyEngine::Vector2 IntegerKey(TessalyEngine::Vector2 point);
};

// Lands on the open cell farthest behind the target within chargeRange, striking the line's foes on the way.
class ChargeThroughAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeThroughAction, ActionScriptBase)
public:
    ChargeThroughAction() = default;
    static constexpr pravix::TextConstant<"charge_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"charge_cast"> CastSound{};
    static constexpr pravix::TextConstant<"charge_run"> RunAnimation{};
    static constexpr pravix::TextConstant<"charge_loop"> RunSound{};
    static constexpr pravix::TextConstant<"charge_land"> LandingAnimation{};
    static constexpr pravix::TextConstant<"charge_land"> LandingSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(chargeRange, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Dashes toward the target cell itself, striking the line's foes by half a roll, never doubled.
class DashThroughAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashThroughAction, ActionScriptBase)
public:
    DashThroughAction() = default;
    static constexpr pravix::TextConstant<"dash_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"dash_cast"> CastSound{};
    static constexpr pravix::TextConstant<"dash_run"> RunAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.5f;
};

// Strikes and pushes every unit of the marked cells at once.
class ScatterSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ScatterSweepAction, ActionScriptBase)
public:
    ScatterSweepAction() = default;
    static constexpr pravix::TextConstant<"06"> SweepFrame{};
    static constexpr pravix::TextConstant<"scatter_sweep"> SweepSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// The target, then the side-0 units around it, each hit waited.
class BurstStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BurstStrikeAction, ActionScriptBase)
public:
    BurstStrikeAction() = default;
    static constexpr pravix::TextConstant<"burst_cast"> CastSound{};
    static constexpr int32_t kBurstGroup = 0;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Moves to a random move cell, roars under three zoom pulses and hits every marked cell for hitAmount, the
// camera going from one to the next.
class RampageAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RampageAction, ActionScriptBase)
public:
    RampageAction() = default;
    static constexpr pravix::TextConstant<"rampage_roar"> RoarSound{};
    static constexpr pravix::TextConstant<"rampage_impact"> ImpactSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(hitAmount, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
