#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes, pushes and hobbles the unit of every marked cell.
class AreaAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaAfflictAction, ActionScriptBase)
public:
    AreaAfflictAction() = default;
    static constexpr pravix::TextConstant<"area_a"> AreaAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
