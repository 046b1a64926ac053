#include "managed/game/content/ContentEntry.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/content/SubEntryGroupSetup.h"
#include "managed/game/content/SubEntryPickSetup.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/state/ConditionRule.h"

GAME_CLASS(ContentEntry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
ContentEntry::ContentEntry()
    : namePart(pravix::String::Empty()), optionalText(pravix::String::Empty()), keyPrefix(pravix::String::Empty()),
      nextEntryName(pravix::String::Empty()), sceneNameA(pravix::String::Empty()),
      subEntryKinds(pravix::NewObject<pravix::List<int32_t>>()),
      goalLists(pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>()),
      stringLists(pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>>>()),
      roundGoals(pravix::NewObject<pravix::List<int32_t>>()), extraText(pravix::String::Empty()),
      sheet4Text(pravix::String::Empty()), sceneNameB(pravix::String::Empty()), title(pravix::String::Empty()),
      description(pravix::String::Empty()), thirdText(pravix::String::Empty()),
      slotOrder(pravix::NewObject<pravix::List<int32_t>>()),
      groupSetups(pravix::NewObject<pravix::List<pravix::Ref<SubEntryGroupSetup>>>()),
      pickSetups(pravix::NewObject<pravix::List<pravix::Ref<SubEntryPickSetup>>>()), musicName(pravix::String::Empty()),
      boardName(pravix::String::Empty()), thresholds(pravix::NewObject<pravix::List<int32_t>>()),
      spawnRules(pravix::NewObject<pravix::List<pravix::Ref<SpawnRule>>>()), stageId(pravix::String::Empty()),
      infoText(pravix::String::Empty()), excludedMembers(pravix::NewObject<pravix::List<int32_t>>()),
      portraitName(pravix::String::Empty()), opponentName(pravix::String::Empty())
{
}
} // namespace Game
