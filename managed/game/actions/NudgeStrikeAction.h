#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The cast animation's blow and a push, never dodged.
class NudgeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(NudgeStrikeAction, ActionScriptBase)
public:
    NudgeStrikeAction() = default;
    static constexpr pravix::TextConstant<"nudge_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
