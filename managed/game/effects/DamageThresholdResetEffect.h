#pragma once
#include <cstdint>

#include "managed/game/effects/DamageThresholdGoalEffect.h"
#include "managed/game/effects/UnitEffectBase.h"
#include "managed/game/screens/GameEventRecords.h"

namespace Game
{
class SpriteView;

// Counts the damage its unit takes; at the threshold the unit's reset actions are ready at once and its computer
// stops weighing its second and extra actions.
class DamageThresholdResetEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(DamageThresholdResetEffect, UnitEffectBase)
public:
    DamageThresholdResetEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"threshold_reset">(); }
    static pravix::String* LoopName() { return pravix::Literal<"reset_loop">(); }

    PRAVIX_MESSAGE(void, Start) override;
    // Keeps the counter's look on the unit, whatever replaced it.
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnResolveTarget, GameEvtResolveTarget* record);
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return DamageThresholdGoalEffect::IconName(); }

    int32_t threshold = 0;
    int32_t damageSum = 0;
    pravix::Ref<SpriteView> cachedView;
    // The firing hit raised its unit's reactions for the end to lower.
    bool reactionHeld = false;
    bool endStarted = false;

private:
    // What the count reaching its threshold sets off.
    void Fire();
};
} // namespace Game
