#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The fixed texts of the stage progression's story entries, victory and finale.
struct BattleFlowTexts
{
    // The story entry that reports its achievement, the one whose next entry follows the slot's route, and
    // the name part that sends the game back to the menu.
    static constexpr pravix::TextConstant<"prologue"> AchievementStageId{};
    static constexpr pravix::TextConstant<"crossroads"> RouteChoiceStageId{};
    static constexpr pravix::TextConstant<"homecoming"> ReturnStagePart{};
    // The route's slot, the slot names it compares and the next entries they choose.
    static constexpr int32_t kRouteSlot = 6;
    static constexpr pravix::TextConstant<"Coast"> FirstRouteName{};
    static constexpr pravix::TextConstant<"Forest"> SecondRouteName{};
    static constexpr pravix::TextConstant<"CoastRoad1"> FirstRouteEntry{};
    static constexpr pravix::TextConstant<"ForestRoad1"> SecondRouteEntry{};
    static constexpr pravix::TextConstant<"MountainRoad1"> ThirdRouteEntry{};
    static constexpr pravix::TextConstant<"Menu"> ReturnScene{};
    static constexpr pravix::TextConstant<"StoryEnd"> StoryEndScene{};
    static constexpr pravix::TextConstant<"Story"> NextStoryScene{};
    static constexpr pravix::TextConstant<"Finale"> FinaleScene{};
    // Cleared by a victory unless the stage's record keeps it.
    static constexpr pravix::TextConstant<"battleVictoryPending"> VictoryKey{};
    static constexpr pravix::TextConstant<"Scenes/FinaleScene"> FinalePrefabPath{};
    // The entry's name part that picks each finale achievement.
    static constexpr pravix::TextConstant<"Dawn"> FirstFinalePart{};
    static constexpr pravix::TextConstant<"Dusk"> SecondFinalePart{};
    static constexpr pravix::TextConstant<"Night"> ThirdFinalePart{};
};
} // namespace Game
