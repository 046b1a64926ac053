#pragma once
#include <cstdint>

#include "managed/game/services/GameEventRecords.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
class SpriteView;

// Counts the damage its unit takes and, at the threshold, sets off what its kind sets off once, then ends
// after a pause; meanwhile the unit keeps the kind's looping look, whatever replaced it.
class DamageThresholdEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(DamageThresholdEffect, UnitEffectBase)
public:
    DamageThresholdEffect() = default;

    PRAVIX_MESSAGE(void, Start) override;
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnResolveTarget, GameEvtResolveTarget* record);
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(threshold, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(damageSum, pravix::kFieldPublic, int32_t) = 0;
    pravix::Ref<SpriteView> cachedView;
    // The firing hit raised its unit's reactions for the end to lower.
    bool reactionHeld = false;
    bool endStarted = false;

protected:
    // The kind's texts' id and its looping animation.
    virtual pravix::String* KindTextId() = 0;
    virtual pravix::String* KindLoopName() = 0;
    // What the count reaching its threshold sets off: by default the unit's first action ready at once, its
    // computer playing its preset action and the stage's trigger goal met.
    virtual void Fire();
};
} // namespace Game
