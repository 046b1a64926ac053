#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on several units at once: a shockwave around the target cell, and four actions that work through
// the acting unit's marked target cells in their stored order.

// Blasts the player-side units around the target cell and the target last, pushes them all back together
// and leaves its effect on each.
class ShockwaveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ShockwaveAction, ActionScriptBase)
public:
    ShockwaveAction() = default;
    static constexpr pravix::TextConstant<"shockwave"> BlastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};

// One blow and a one-cell push for each marked cell; the last blow is the strong one and is waited for.
class FlurryStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FlurryStrikeAction, ActionScriptBase)
public:
    FlurryStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// Rains its effect on every marked cell and strikes whoever stands there; then the action's other
// coroutines stop and the hub notes that the flagged action was used.
class VolleyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(VolleyAction, ActionScriptBase)
public:
    VolleyAction() = default;
    // The animation and the effect on the cells share the name.
    static constexpr pravix::TextConstant<"volley"> VolleyAnimation{};
    static constexpr pravix::TextConstant<"volley"> VolleySound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};

// Strikes and pushes every active unit on the marked cells; an empty cell or an inactive unit is passed.
class SweepStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SweepStrikeAction, ActionScriptBase)
public:
    SweepStrikeAction() = default;
    static constexpr pravix::TextConstant<"sweep"> SweepAnimation{};
    static constexpr pravix::TextConstant<"sweep_09"> SweepFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// Tags every unit on the marked cells with a mark for one turn.
class MarkTargetsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkTargetsAction, ActionScriptBase)
public:
    MarkTargetsAction() = default;
    static constexpr pravix::TextConstant<"mark"> MarkAnimation{};
    static constexpr pravix::TextConstant<"mark"> MarkSound{};
    static constexpr pravix::TextConstant<"mark_06"> MarkFrame{};
    static constexpr pravix::TextConstant<"mark_glow"> MarkEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Literals the area strikes share.
struct AreaStrikeNames
{
    static constexpr pravix::TextConstant<"windup"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"flurry"> FlurrySound{};
};
} // namespace Game
