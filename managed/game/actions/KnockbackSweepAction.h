#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hits and pushes every unit of the marked cells at once, nothing waited.
class KnockbackSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(KnockbackSweepAction, ActionScriptBase)
public:
    KnockbackSweepAction() = default;
    static constexpr pravix::TextConstant<"knockback_sweep"> SweepSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
