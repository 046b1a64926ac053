#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// When it ends, every computer unit named with "Unstable" blasts in turn: its strikes are its own unit's roll
// times damageFactor, without the blast sound. The party's units around each are struck and pushed, its unit
// healed by healFraction when near, and the blasting unit takes 200.
class ScaledTaggedUnitBlastEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(ScaledTaggedUnitBlastEffect, UnitEffectBase)
public:
    ScaledTaggedUnitBlastEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"scaledtaggedunitblast">(); }
    static pravix::String* Tag() { return pravix::Literal<"Unstable">(); }

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_blast">(); }

    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> taggedUnits;
    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
