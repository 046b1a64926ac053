#pragma once
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// On a roll of at most reactionChance: strikes every computer unit around the cell its unit hit, the cell
// itself spared, each with its unit's plain damage roll.
class ReactiveBlastAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(ReactiveBlastAction, TriggeredActionBase)
public:
    ReactiveBlastAction() = default;

    // A hit of the unit on a cell: the values are the cell's x and y.
    using HitEvent = GameEvtActionValues;
    static constexpr pravix::TextConstant<"reactive_blast"> TextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(reactionChance, pravix::kFieldPublic, float) = 0.25f;
};
} // namespace Game
