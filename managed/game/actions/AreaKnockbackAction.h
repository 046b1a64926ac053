#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes and pushes the unit of every marked cell, 0.1 s apart.
class AreaKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaKnockbackAction, ActionScriptBase)
public:
    AreaKnockbackAction() = default;
    static constexpr pravix::TextConstant<"area_blast"> AreaEffect{};
    static constexpr pravix::TextConstant<"area_blast"> AreaSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
