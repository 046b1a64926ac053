#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A blow that pushes the target knockbackCells.
class BatterStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BatterStrikeAction, ActionScriptBase)
public:
    BatterStrikeAction() = default;
    static constexpr pravix::TextConstant<"batter_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
