#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// Gives its unit an attack boost of effectFactor for effectTurns, releasing in the frame it starts.
class ReactiveEffectAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(ReactiveEffectAction, TriggeredActionBase)
public:
    ReactiveEffectAction() = default;

    static constexpr pravix::TextConstant<"cast"> CastAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
