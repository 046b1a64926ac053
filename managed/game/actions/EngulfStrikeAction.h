#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The target vanishes for 1.2 s, then takes the hit, a push and the affliction.
class EngulfStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(EngulfStrikeAction, ActionScriptBase)
public:
    EngulfStrikeAction() = default;
    static constexpr pravix::TextConstant<"engulf"> EngulfAnimation{};
    static constexpr pravix::TextConstant<"engulf"> EngulfEffect{};
    static constexpr int32_t kAfflictTurns = 2;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
