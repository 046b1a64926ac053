#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Leaps onto the free cell nearest the aimed one.
class DashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashAction, ActionScriptBase)
public:
    DashAction() = default;
    static constexpr pravix::TextConstant<"mover_dash"> DashSound{};
    static constexpr pravix::TextConstant<"mover_dash"> DashAnimation{};
    static constexpr pravix::TextConstant<"mover_land"> LandingAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
