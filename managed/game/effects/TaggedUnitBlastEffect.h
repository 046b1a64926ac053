#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// When it ends, every computer unit named with "Volatile" blasts in turn: its strikes are its own rolls. The
// party's units around each are struck and pushed, its unit healed by healFraction when near, and the blasting
// unit takes 200.
class TaggedUnitBlastEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(TaggedUnitBlastEffect, UnitEffectBase)
public:
    TaggedUnitBlastEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"taggedunitblast">(); }
    static pravix::String* Tag() { return pravix::Literal<"Volatile">(); }

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_blast">(); }

    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> taggedUnits;
    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
