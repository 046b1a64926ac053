#pragma once
#include <cstdint>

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

// Dashes onto the first of the target cells farthest from the owner; its own cell when it has none.
class DashToFarthestCellAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashToFarthestCellAction, ActionScriptBase)
public:
    DashToFarthestCellAction() = default;

    static constexpr pravix::TextConstant<"dash"> DashAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// The computer side's dash to the free cell nearest the party unit it fears most.
class ThreatDashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatDashAction, ActionScriptBase)
public:
    ThreatDashAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// The computer side's fade out and back in on the reachable cell nearest the unit it fears most; invisible
// from the fade-out until the camera has panned there.
class ThreatBlinkAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatBlinkAction, ActionScriptBase)
public:
    ThreatBlinkAction() = default;

    static constexpr pravix::TextConstant<"vanish"> VanishAnimation{};
    static constexpr pravix::TextConstant<"vanish"> VanishSound{};
    static constexpr pravix::TextConstant<"arrive"> ArrivalAnimation{};
    static constexpr pravix::TextConstant<"arrive"> ArrivalSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Hooks the target and pulls it beside the owner; the stage's void flag is set for the rest of the battle.
class DragTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DragTargetAction, ActionScriptBase)
public:
    DragTargetAction() = default;

    static constexpr int32_t kReactionId = 22;
    static constexpr int32_t kHookFrame = 11;
    static constexpr int32_t kPullFrame = 13;
    static constexpr pravix::TextConstant<"drag"> OwnAnimation{};
    static constexpr pravix::TextConstant<"drag"> OwnSound{};
    static constexpr pravix::TextConstant<"drag_hook"> PullEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
