#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/effects/TaggedUnitBlast.h"

namespace Game
{
// When it ends, every computer unit named with "Unstable" blasts in turn: its strikes are its own unit's roll
// times damageFactor, without the blast sound. The party's units around each are struck and pushed, its unit
// healed by healFraction when near, and the blasting unit takes 200.
class ScaledTaggedUnitBlastEffect : public TaggedUnitBlast<ScaledTaggedUnitBlastEffect>
{
    PRAVIX_OBJECT_THROUGH(ScaledTaggedUnitBlastEffect, UnitEffectBase, TaggedUnitBlast)
public:
    ScaledTaggedUnitBlastEffect() = default;

    static constexpr pravix::TextConstant<"scaledtaggedunitblast"> TextId{};
    static constexpr pravix::TextConstant<"Unstable"> Tag{};
    BlastSettings Blast() const { return BlastSettings{Tag(), healFraction, damageFactor, false}; }

    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> taggedUnits;
    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0;
};

extern template class TaggedUnitBlast<ScaledTaggedUnitBlastEffect>;
} // namespace Game
