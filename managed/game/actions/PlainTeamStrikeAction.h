#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/actions/TeamStrikeAction.h"

namespace Game
{
// The close display as its strike; its supporters all join in the same frame.
class PlainTeamStrikeAction : public TeamStrikeAction
{
    PRAVIX_OBJECT(PlainTeamStrikeAction, TeamStrikeAction)
public:
    PlainTeamStrikeAction() = default;
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             pravix::List<pravix::Ref<GridUnit>>* supporters, float x,
                                             float y) override;

protected:
    float StrikeBonus(TeamMember* member) override;
    bool SupportersInTurn() override { return false; }
};
} // namespace Game
