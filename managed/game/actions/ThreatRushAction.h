#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Runs to the free cell next to the computer's top threat nearest the owner, a random party unit's threat
// raised by 1 meanwhile and taken back on every way out.
class ThreatRushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatRushAction, ActionScriptBase)
public:
    ThreatRushAction() = default;
    static constexpr pravix::TextConstant<"mover_rush"> RushAnimation{};
    static constexpr pravix::TextConstant<"mover_rush"> RushSound{};
    static constexpr pravix::TextConstant<"mover_rush_loop"> RushLoopSound{};
    static constexpr pravix::TextConstant<"mover_rush_land"> RushLandingAnimation{};
    static constexpr pravix::TextConstant<"mover_jump"> JumpAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
