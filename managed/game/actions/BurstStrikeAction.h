#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The target, then the side-0 units around it, each hit waited.
class BurstStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BurstStrikeAction, ActionScriptBase)
public:
    BurstStrikeAction() = default;
    static constexpr pravix::TextConstant<"burst_cast"> CastSound{};
    static constexpr int32_t kBurstGroup = 0;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
