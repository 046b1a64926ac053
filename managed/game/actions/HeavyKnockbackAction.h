#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Never dodged: a hit left resolving and a push.
class HeavyKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HeavyKnockbackAction, ActionScriptBase)
public:
    HeavyKnockbackAction() = default;
    static constexpr pravix::TextConstant<"heavy_knockback"> StrikeSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
