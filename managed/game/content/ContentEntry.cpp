#include "managed/game/content/ContentEntry.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/content/SubEntrySetups.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ConditionRule.h"

GAME_CLASS(ContentEntry, TessalyEngine::PravixBehaviour)
{
    c.Field("numberA", &Game::ContentEntry::numberA);
    c.Field("flagA", &Game::ContentEntry::flagA);
    c.Field("flagB", &Game::ContentEntry::flagB);
    c.Field("namePart", &Game::ContentEntry::namePart);
    c.Field("isEnabled", &Game::ContentEntry::isEnabled);
    c.Field("optionalText", &Game::ContentEntry::optionalText);
    c.Field("keyPrefix", &Game::ContentEntry::keyPrefix);
    c.Field("nextEntryName", &Game::ContentEntry::nextEntryName);
    c.Field("sceneNameA", &Game::ContentEntry::sceneNameA);
    c.Field("subEntryCount", &Game::ContentEntry::subEntryCount);
    c.Field("subEntryKinds", &Game::ContentEntry::subEntryKinds);
    c.Field("gaugeThreshold", &Game::ContentEntry::gaugeThreshold);
    c.Field("gaugeMax", &Game::ContentEntry::gaugeMax);
    c.Field("goalLists", &Game::ContentEntry::goalLists);
    c.Field("stringLists", &Game::ContentEntry::stringLists);
    c.Field("roundGoals", &Game::ContentEntry::roundGoals);
    c.Field("shareRadiusBase", &Game::ContentEntry::shareRadiusBase);
    c.Field("numberB", &Game::ContentEntry::numberB);
    c.Field("extraText", &Game::ContentEntry::extraText);
    c.Field("sheet4Text", &Game::ContentEntry::sheet4Text);
    c.Field("flagC", &Game::ContentEntry::flagC);
    c.Field("sceneNameB", &Game::ContentEntry::sceneNameB);
    c.Field("title", &Game::ContentEntry::title);
    c.Field("description", &Game::ContentEntry::description);
    c.Field("thirdText", &Game::ContentEntry::thirdText);
    c.Field("pairFlag1", &Game::ContentEntry::pairFlag1);
    c.Field("pairFlag2", &Game::ContentEntry::pairFlag2);
    c.Field("slotOrder", &Game::ContentEntry::slotOrder);
    c.Field("groupSetups", &Game::ContentEntry::groupSetups);
    c.Field("pickSetups", &Game::ContentEntry::pickSetups);
    c.Field("introObject", &Game::ContentEntry::introObject);
    c.Field("scenePrefab", &Game::ContentEntry::scenePrefab);
    c.Field("musicName", &Game::ContentEntry::musicName);
    c.Field("boardName", &Game::ContentEntry::boardName);
    c.Field("thresholds", &Game::ContentEntry::thresholds);
    c.Field("spawnRules", &Game::ContentEntry::spawnRules);
    c.Field("stageId", &Game::ContentEntry::stageId);
    c.Field("rewardValue", &Game::ContentEntry::rewardValue);
    c.Field("stageResultFlag", &Game::ContentEntry::stageResultFlag);
    c.Field("fixedDrops", &Game::ContentEntry::fixedDrops);
    c.Field("infoText", &Game::ContentEntry::infoText);
    c.Field("excludedMembers", &Game::ContentEntry::excludedMembers);
    c.Field("portraitName", &Game::ContentEntry::portraitName);
    c.Field("opponentName", &Game::ContentEntry::opponentName);
    c.Field("opponentHidden", &Game::ContentEntry::opponentHidden);
    c.Field("special", &Game::ContentEntry::special);
}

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
