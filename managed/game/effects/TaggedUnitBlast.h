#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/effects/EffectBlast.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the tagged-unit blasts share: when one ends, the computer units named with Self's tag blast in turn as
// Self's Blast settings say, and the effect goes. No managed class of its own: each blast's managed base stays
// UnitEffectBase, and each keeps its own list of the units it found.
template <class Self> class TaggedUnitBlast : public UnitEffectBase
{
public:
    TaggedUnitBlast() = default;
    explicit TaggedUnitBlast(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_blast">(); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
