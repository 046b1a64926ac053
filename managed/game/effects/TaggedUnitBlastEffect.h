#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/effects/TaggedUnitBlast.h"

namespace Game
{
// When it ends, every computer unit named with "Volatile" blasts in turn: its strikes are its own rolls. The
// party's units around each are struck and pushed, its unit healed by healFraction when near, and the blasting
// unit takes 200.
class TaggedUnitBlastEffect : public TaggedUnitBlast<TaggedUnitBlastEffect>
{
    PRAVIX_OBJECT_THROUGH(TaggedUnitBlastEffect, UnitEffectBase, TaggedUnitBlast)
public:
    TaggedUnitBlastEffect() = default;

    static constexpr pravix::TextConstant<"taggedunitblast"> TextId{};
    static constexpr pravix::TextConstant<"Volatile"> Tag{};
    BlastSettings Blast() const { return BlastSettings{Tag(), healFraction, 0, true}; }

    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> taggedUnits;
    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0;
};

extern template class TaggedUnitBlast<TaggedUnitBlastEffect>;
} // namespace Game
