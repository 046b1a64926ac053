#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Dashes onto the first of the target cells farthest from the owner; its own cell when it has none.
class DashToFarthestCellAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashToFarthestCellAction, ActionScriptBase)
public:
    DashToFarthestCellAction() = default;

    static constexpr pravix::TextConstant<"dash"> DashAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
