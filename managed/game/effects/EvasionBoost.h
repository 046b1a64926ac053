#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the evasion boosts share: while one lasts its unit's evasion is raised by Self's factor, which its
// description shows; a Self with a Visual shows it at the start. No managed class of its own: each boost's managed base
// stays UnitEffectBase, and each declares its own Start message, which calls StartBoost.
template <class Self> class EvasionBoost : public UnitEffectBase
{
public:
    EvasionBoost() = default;
    explicit EvasionBoost(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_evade">(); }

protected:
    void StartBoost();

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
