#include "managed/game/content/ContentEntry.h"

#include "Platform/Pravix/Heap.h"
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
}

namespace Game
{
ContentEntry::ContentEntry()
    : namePart(pravix::String::Empty()), optionalText(pravix::String::Empty()), keyPrefix(pravix::String::Empty()),
      nextEntryName(pravix::String::Empty()), sceneNameA(pravix::String::Empty()),
      subEntryKinds(pravix::NewObject<pravix::List<int32_t>>()),
      goalLists(pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>()),
      stringLists(pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>>>()),
      roundGoals(pravix::NewObject<pravix::List<int32_t>>())
{
}
} // namespace Game
