#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes and pushes every unit of the marked cells at once.
class ScatterSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ScatterSweepAction, ActionScriptBase)
public:
    ScatterSweepAction() = default;
    static constexpr pravix::TextConstant<"06"> SweepFrame{};
    static constexpr pravix::TextConstant<"scatter_sweep"> SweepSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
