#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the attack boosts share: from the start, on the unit of the object, the attack values are raised by
// Self's factor and Self's Visual shows; the end takes back what the start added; the description shows the
// factor. No managed class of its own: each boost's managed base stays UnitEffectBase, and each declares its
// own Start message, which calls StartBoost, and stores its own factor, attackChange and visual.
template <class Self> class AttackBoost : public UnitEffectBase
{
public:
    AttackBoost() = default;
    explicit AttackBoost(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;

protected:
    void StartBoost();

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
