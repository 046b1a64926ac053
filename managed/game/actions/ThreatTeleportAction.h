#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's vanishing and reappearing beside the party unit it fears most; its own cell may be the
// one chosen.
class ThreatTeleportAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatTeleportAction, ActionScriptBase)
public:
    ThreatTeleportAction() = default;

    static constexpr pravix::TextConstant<"teleport_out"> VanishAnimation{};
    static constexpr pravix::TextConstant<"teleport_out"> VanishSound{};
    static constexpr pravix::TextConstant<"teleport_in"> ArrivalAnimation{};
    static constexpr pravix::TextConstant<"teleport_in"> ArrivalSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
