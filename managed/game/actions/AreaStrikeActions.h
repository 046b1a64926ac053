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
    static pravix::String* BlastSound() { return pravix::Literal<"shockwave">(); }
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
    static pravix::String* VolleyAnimation() { return pravix::Literal<"volley">(); }
    static pravix::String* VolleySound() { return pravix::Literal<"volley">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};

// Strikes and pushes every active unit on the marked cells; an empty cell or an inactive unit is passed.
class SweepStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SweepStrikeAction, ActionScriptBase)
public:
    SweepStrikeAction() = default;
    static pravix::String* SweepAnimation() { return pravix::Literal<"sweep">(); }
    static pravix::String* SweepFrame() { return pravix::Literal<"sweep_09">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};

// Tags every unit on the marked cells with a mark for one turn.
class MarkTargetsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkTargetsAction, ActionScriptBase)
public:
    MarkTargetsAction() = default;
    static pravix::String* MarkAnimation() { return pravix::Literal<"mark">(); }
    static pravix::String* MarkSound() { return pravix::Literal<"mark">(); }
    static pravix::String* MarkFrame() { return pravix::Literal<"mark_06">(); }
    static pravix::String* MarkEffect() { return pravix::Literal<"mark_glow">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Literals the area strikes share.
struct AreaStrikeNames
{
    static pravix::String* WindUpAnimation() { return pravix::Literal<"windup">(); }
    static pravix::String* FlurrySound() { return pravix::Literal<"flurry">(); }
};
} // namespace Game
