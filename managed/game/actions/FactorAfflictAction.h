#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A harmful factor effect on whoever stands on the target cell, no hit.
class FactorAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FactorAfflictAction, ActionScriptBase)
public:
    FactorAfflictAction() = default;
    static constexpr pravix::TextConstant<"afflict"> AfflictSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
