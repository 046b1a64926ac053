#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Eats the minion on the target cell: its summoner action favoured again and the boss's summon count back to
// 0; a unit that is no minion ends the action at once. It aims at the other units of the boss's own side, its
// minions among them, never at the party's.
class DevourMinionAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DevourMinionAction, ActionScriptBase)
public:
    DevourMinionAction() { targetMode = kOtherAlliesInRange; }
    static constexpr pravix::TextConstant<"devour"> DevourSound{};
    static constexpr pravix::TextConstant<"devour"> DevourAnimation{};
    static constexpr int32_t kDevourDamage = 190589;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
