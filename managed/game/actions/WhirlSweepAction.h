#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A spin under a looping sound: each unit hit, pushed and voiced 0.1 s apart, nothing waited.
class WhirlSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(WhirlSweepAction, ActionScriptBase)
public:
    WhirlSweepAction() = default;
    static constexpr pravix::TextConstant<"whirl_cast"> CastSound{};
    static constexpr pravix::TextConstant<"whirl_loop"> LoopSound{};
    static constexpr pravix::TextConstant<"whirl_close"> ClosingSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
