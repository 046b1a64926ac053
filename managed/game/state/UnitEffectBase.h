#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GridUnit;

// A timed effect on a unit, on the unit's resolver's object (ActionResolver::AddEffect adds it): its id, by
// which the status panels key its icon, the side in whose part of the turn cycle it ticks and the turns it
// has left. Subclasses apply their change in Start and undo it in EndRoutine. Main thread only.
class UnitEffectBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UnitEffectBase, TessalyEngine::PravixBehaviour)
public:
    UnitEffectBase() = default;

    static constexpr int32_t kIdLength = 30;

    // Gives the effect its id and finds its unit; overrides call it first.
    PRAVIX_MESSAGE(virtual void, Start);
    // However the effect goes (its end, a cleansing, its unit's fall), the battle's record hears of it.
    PRAVIX_MESSAGE(void, OnDestroy);
    // The base's start for an effect that needs its unit: without one it ends at once, and false is returned.
    bool StartOnUnit();

    // One turn step, unstarted: counts down, then runs the turn routine, or the end routine once no turns
    // are left (nothing when the effect has been destroyed meanwhile).
    pravix::Routine RunTurn();
    virtual pravix::Routine TurnRoutine();
    // Destroys the effect at once; overrides undo their change first.
    virtual pravix::Routine EndRoutine();

    virtual pravix::String* GetName() { return pravix::Literal<"Effect">(); }
    virtual pravix::String* GetDescription() { return pravix::Literal<"An effect.">(); }
    virtual pravix::String* GetIconName() { return pravix::Literal<"EffectIcon">(); }

    // Empty for an effect that shows no icon.
    PRAVIX_FIELD(effectId, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    pravix::Ref<GridUnit> unit;
    // The side whose part of the turn cycle ticks the effect.
    PRAVIX_FIELD(tickPhase, pravix::kFieldPublic, int32_t) = 0;
    // Cleansing ends only harmful effects.
    PRAVIX_FIELD(isHarmful, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(turnsLeft, pravix::kFieldPublic, int32_t) = 0;
    // Clear for an effect that lasts until something ends it.
    PRAVIX_FIELD(countsDown, pravix::kFieldPublic, bool) = true;
    // Clear: each turn step the effect survives uses up its unit's turn.
    PRAVIX_FIELD(leaveTurnFlags, pravix::kFieldPublic, bool) = true;

private:
    // Set once the record has the effect on: one destroyed before it started was never on.
    bool recorded = false;
};
} // namespace Game
