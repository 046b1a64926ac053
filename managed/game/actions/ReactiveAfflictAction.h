#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// On a roll of at most reactionChance: afflicts the unit its unit damaged for effectTurns.
class ReactiveAfflictAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(ReactiveAfflictAction, TriggeredActionBase)
public:
    ReactiveAfflictAction() = default;

    using DamageEvent = GameEvtResolveSource;
    static constexpr pravix::TextConstant<"reactive_afflict"> TextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(reactionChance, pravix::kFieldPublic, float) = 0.25f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
