#pragma once
#include <cstdint>

#include "managed/game/effects/UnitEffectBase.h"
#include "managed/game/screens/GameEventRecords.h"

namespace Game
{
class SpriteView;

// Counts the damage its unit takes; at the threshold the unit's first action is ready at once, its computer
// plays its preset action and the stage's threshold goal is met.
class DamageThresholdGoalEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(DamageThresholdGoalEffect, UnitEffectBase)
public:
    DamageThresholdGoalEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"threshold_goal">(); }
    // Shared with DamageThresholdResetEffect.
    static pravix::String* IconName() { return pravix::Literal<"icon_counter">(); }
    static pravix::String* LoopName() { return pravix::Literal<"counter_loop">(); }

    PRAVIX_MESSAGE(void, Start) override;
    // Keeps the counter's look on the unit, whatever replaced it.
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnResolveTarget, GameEvtResolveTarget* record);
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return IconName(); }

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
