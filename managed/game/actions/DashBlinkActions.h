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

    static pravix::String* DashSound() { return pravix::Literal<"dash">(); }
    static pravix::String* TakeOffAnimation() { return pravix::Literal<"take_off">(); }
    static pravix::String* TakeOffFrame() { return pravix::Literal<"take_off_05">(); }
    static pravix::String* LandingAnimation() { return pravix::Literal<"dash_land">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Dashes onto the first of the target cells farthest from the owner; its own cell when it has none.
class DashToFarthestCellAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashToFarthestCellAction, ActionScriptBase)
public:
    DashToFarthestCellAction() = default;

    static pravix::String* DashAnimation() { return pravix::Literal<"dash">(); }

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

    static pravix::String* VanishAnimation() { return pravix::Literal<"vanish">(); }
    static pravix::String* VanishSound() { return pravix::Literal<"vanish">(); }
    static pravix::String* ArrivalAnimation() { return pravix::Literal<"arrive">(); }
    static pravix::String* ArrivalSound() { return pravix::Literal<"arrive">(); }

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
    static pravix::String* OwnAnimation() { return pravix::Literal<"drag">(); }
    static pravix::String* OwnSound() { return pravix::Literal<"drag">(); }
    static pravix::String* PullEffect() { return pravix::Literal<"drag_hook">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
