#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes, pushes and weakens the unit of every marked cell by a factor.
class AreaFactorAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaFactorAfflictAction, ActionScriptBase)
public:
    AreaFactorAfflictAction() = default;
    static constexpr pravix::TextConstant<"area_b"> AreaAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
