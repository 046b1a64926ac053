#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hits the target and scatters the side-1 units around it, then burdens the striker.
class StrikeAndScatterAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndScatterAction, ActionScriptBase)
public:
    StrikeAndScatterAction() = default;
    static constexpr pravix::TextConstant<"scatter_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"scatter_cast"> CastSound{};
    static constexpr int32_t kScatteredGroup = 1;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
