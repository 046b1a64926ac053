#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions on several units at once: the area surge, the knock-back sweep, the splash blast, the trampling
// charge and the gathering.

// A defence surge on every unit of the marked cells.
class AreaSurgeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaSurgeAction, ActionScriptBase)
public:
    AreaSurgeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectAmount, pravix::kFieldPublic, int32_t) = 15;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// Hits and pushes every unit of the marked cells at once, nothing waited.
class KnockbackSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(KnockbackSweepAction, ActionScriptBase)
public:
    KnockbackSweepAction() = default;
    static constexpr pravix::TextConstant<"knockback_sweep"> SweepSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};

// A blast on the target, then on the side-0 units around it, each hit waited, 0.3 s apart.
class SplashBlastAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SplashBlastAction, ActionScriptBase)
public:
    SplashBlastAction() = default;
    static constexpr pravix::TextConstant<"blast_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"blast"> BlastEffect{};
    static constexpr int32_t kBlastedGroup = 0;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};

// Runs the line to the target, tramples every unit it passed before its last free cell, and leaves the
// battle.
class TramplingChargeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TramplingChargeAction, ActionScriptBase)
public:
    TramplingChargeAction() = default;
    static constexpr pravix::TextConstant<"trample_windup"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"trample_run"> RunAnimation{};
    static constexpr pravix::TextConstant<"trample_close"> ClosingAnimation{};
    static constexpr float kRunSpeed = 6.0f;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(landingReach, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(landingOffset, pravix::kFieldPublic, TessalyEngine::Vector2);
};

// Walks every other standing unit that may move onto the free cells nearest the owner, then wakes those on
// standby at their new places. A unit that does not arrive within kArrivalLimitSeconds is given up on.
class GatherUnitsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GatherUnitsAction, ActionScriptBase)
public:
    GatherUnitsAction() = default;
    // Never gathered: a unit with an evasion modifier, enabled or not, or one without health.
    static bool IsExcluded(GridUnit* unit);
    static constexpr float kArrivalLimitSeconds = 10.0f;
    static constexpr pravix::TextConstant<"GatherUnitsAction: gave up waiting for a unit to reach its cell: ">
        LateArrivalText{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
