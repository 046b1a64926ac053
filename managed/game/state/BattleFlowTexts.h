#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The fixed texts of the stage progression's story entries, victory and finale.
struct BattleFlowTexts
{
    // The story entry that reports its achievement, the one whose next entry follows the slot's route, and
    // the name part that sends the game back to the menu.
    static pravix::String* AchievementStageId() { return pravix::Literal<"prologue">(); }
    static pravix::String* RouteChoiceStageId() { return pravix::Literal<"crossroads">(); }
    static pravix::String* ReturnStagePart() { return pravix::Literal<"homecoming">(); }
    // The route's slot, the slot names it compares and the next entries they choose.
    static constexpr int32_t kRouteSlot = 6;
    static pravix::String* FirstRouteName() { return pravix::Literal<"Coast">(); }
    static pravix::String* SecondRouteName() { return pravix::Literal<"Forest">(); }
    static pravix::String* FirstRouteEntry() { return pravix::Literal<"CoastRoad1">(); }
    static pravix::String* SecondRouteEntry() { return pravix::Literal<"ForestRoad1">(); }
    static pravix::String* ThirdRouteEntry() { return pravix::Literal<"MountainRoad1">(); }
    static pravix::String* ReturnScene() { return pravix::Literal<"Menu">(); }
    static pravix::String* StoryEndScene() { return pravix::Literal<"StoryEnd">(); }
    static pravix::String* NextStoryScene() { return pravix::Literal<"Story">(); }
    static pravix::String* FinaleScene() { return pravix::Literal<"Finale">(); }
    // Cleared by a victory unless the stage's record keeps it.
    static pravix::String* VictoryKey() { return pravix::Literal<"battleVictoryPending">(); }
    static pravix::String* FinalePrefabPath() { return pravix::Literal<"Scenes/FinaleScene">(); }
    // The entry's name part that picks each finale achievement.
    static pravix::String* FirstFinalePart() { return pravix::Literal<"Dawn">(); }
    static pravix::String* SecondFinalePart() { return pravix::Literal<"Dusk">(); }
    static pravix::String* ThirdFinalePart() { return pravix::Literal<"Night">(); }
};
} // namespace Game
