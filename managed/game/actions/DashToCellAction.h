#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Dashes onto the target cell, or the free cell nearest it; on a full board the owner stays.
class DashToCellAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashToCellAction, ActionScriptBase)
public:
    DashToCellAction() = default;

    static constexpr pravix::TextConstant<"dash"> DashSound{};
    static constexpr pravix::TextConstant<"take_off"> TakeOffAnimation{};
    static constexpr pravix::TextConstant<"take_off_05"> TakeOffFrame{};
    static constexpr pravix::TextConstant<"dash_land"> LandingAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
