#pragma once
#include <cstdint>

#include "managed/game/actions/SwungTeamStrike.h"

namespace Game
{
// Its unit's first action named with the first twin text raises the strike's critical chance and, after it,
// may leave the twin mark; the one named with the second is charged again after every strike. Its finisher
// goals are told only of a foe.
class TwinTeamStrikeAction : public SwungTeamStrike<&TeamMember::GetStatBonusE>
{
    PRAVIX_OBJECT_THROUGH(TwinTeamStrikeAction, TeamStrikeAction, SwungTeamStrike)
public:
    TwinTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"[twin edge]"> FirstTwinText{};
    static constexpr pravix::TextConstant<"[twin guard]"> SecondTwinText{};
    static constexpr pravix::TextConstant<"team_twin"> TwinSound{};
    static constexpr pravix::TextConstant<"team_twin_b"> TwinSecondSound{};
    static constexpr float kCriticalBonus = 0.5f;
    static constexpr float kMarkChance = 0.15f;

protected:
    SwingStyle OwnSwing(GridUnit* unit) override;
    pravix::Routine MakeSwingRoutine(GridUnit* unit) override;
    pravix::Routine MakeFollowUpRoutine(ActionResolver* target, UnitList* supporters) override;
};
} // namespace Game
