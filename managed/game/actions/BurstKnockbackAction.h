#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes the target first, whatever its side, then the party units around it, each pushed a cell.
class BurstKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BurstKnockbackAction, ActionScriptBase)
public:
    BurstKnockbackAction() = default;
    static constexpr pravix::TextConstant<"burst_windup"> WindUpSound{};
    static constexpr pravix::TextConstant<"burst"> BurstSound{};
    static constexpr pravix::TextConstant<"burst"> BurstEffect{};
    static constexpr int32_t kBurstFrames = 13;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
