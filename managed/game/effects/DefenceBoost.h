#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the defence boosts share: while one lasts its unit's defence is raised by Self's factor and flatBonus;
// its description shows the factor, or the flat bonus without one; a Self with a Visual shows it at the start. No
// managed class of its own: each boost's managed base stays UnitEffectBase, and each declares its own Start message,
// which calls StartBoost.
template <class Self> class DefenceBoost : public UnitEffectBase
{
public:
    DefenceBoost() = default;
    explicit DefenceBoost(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_defence">(); }

protected:
    void StartBoost();

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
