#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/EpisodeSelectScreen.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

std::string Text(pravix::String* text)
{
    return text == nullptr ? "(null)" : text->ToUTF8();
}

// Starting the second of two offered episodes, both entries as the offers hold them (not yet read from the
// content table): the fixture's table gives the "Marsh" entry of stage 1, number 2, three sub-entries, the
// first with two goals.
TEST(EpisodeStart, TheChosenEpisodeIsSavedPreparedFromTheContentTableMadeCurrentAndItsBattleLoaded)
{
    GameTestWorld world;
    LogCapture log;
    LanguageSettings::preloaded = false;
    LanguageManager::Initialize(10);
    GameDataStore* store = GameDataStore::Instance();
    store->NewGame();
    store->SetInt(Str("beforeTheStart"), 7);

    auto* flow = pravix::NewObject<GameObject>(Str("Flow"))->AddComponent<FlowController>();
    flow->offers = pravix::NewObject<EpisodeSelectScreen::EntryList>();
    ContentEntry* offered[2] = {};
    for (int32_t i = 0; i < 2; i++)
    {
        offered[i] = pravix::NewObject<GameObject>(Str(i == 0 ? "Dunes" : "Marsh"))->AddComponent<ContentEntry>();
        offered[i]->numberA = i == 0 ? 3 : 1;
        offered[i]->numberB = i == 0 ? 0 : 2;
        offered[i]->namePart = offered[i]->GetGameObject()->GetName();
        flow->offers->Add(offered[i]);
    }
    auto* holder = pravix::NewObject<GameObject>(Str("Episodes"));
    holder->SetActive(false);
    EpisodeSelectScreen* screen = holder->AddComponent<EpisodeSelectScreen>();
    screen->selectedIndex = 1;
    SceneLoader::targetScene = nullptr;

    screen->StartEpisode();

    GameDataStore* reread = pravix::NewObject<GameObject>(Str("Reread"))->AddComponent<GameDataStore>();
    reread->Initialize();
    ASSERT_TRUE(reread->Load(store->currentPath));
    EXPECT_EQ(7, reread->GetInt(Str("beforeTheStart"))) << "saved before the battle loads";
    ContentEntry* current = ContentDatabase::currentEntry;
    ASSERT_EQ(offered[1], current);
    EXPECT_EQ("entry1_plain_2_Marsh", Text(current->keyPrefix));
    EXPECT_EQ("Marsh crossing", Text(current->title));
    ASSERT_EQ(3, current->goalLists->Count());
    EXPECT_EQ(2, (*current->goalLists)[0]->Count());
    EXPECT_EQ("", Text(offered[0]->keyPrefix)) << "only the chosen episode is prepared";
    EXPECT_EQ("Battle", Text(SceneLoader::targetScene));
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage());
    EXPECT_EQ(0, log.Count("Exception"));
}
// The offers come from the stage's candidates through the content table, as the episode screen shows them; the
// entry in play is offered as it is, its goals those the result screens read.
TEST(EpisodeStart, TheOffersArePreparedFromTheContentTableButTheEntryInPlayKeepsItsGoals)
{
    GameTestWorld world;
    LogCapture log;
    LanguageSettings::preloaded = false;
    LanguageManager::Initialize(10);
    GameDataStore::Instance()->NewGame();
    auto* stage = pravix::NewObject<GameObject>(Str("Stage1"))->AddComponent<CampaignStage>();
    StageProgress::SetCurrent(stage);
    StageProgress::SetCurrentName(Str("Marsh"));
    ContentDatabase::CompletedEntries()->Clear();
    ContentEntry* entries[2] = {};
    for (int32_t i = 0; i < 2; i++)
    {
        entries[i] = pravix::NewObject<GameObject>(Str(i == 0 ? "Crossing" : "Played"))->AddComponent<ContentEntry>();
        entries[i]->numberA = 1;
        entries[i]->numberB = 2;
        entries[i]->namePart = Str("Marsh");
        entries[i]->isEnabled = true;
        stage->entries->Add(entries[i]);
    }
    auto* played = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
    entries[1]->goalLists->Add(played);
    ContentDatabase::currentEntry = entries[1];
    auto* flow = pravix::NewObject<GameObject>(Str("Flow"))->AddComponent<FlowController>();

    flow->RebuildOffers();

    ASSERT_EQ(2, flow->offers->Count());
    EXPECT_EQ(entries[0], (*flow->offers)[0]);
    EXPECT_EQ("Marsh crossing", Text(entries[0]->title));
    EXPECT_EQ(3, entries[0]->goalLists->Count());
    ASSERT_EQ(1, entries[1]->goalLists->Count());
    EXPECT_EQ(played, (*entries[1]->goalLists)[0]) << "the goals in play are not made again";
    EXPECT_EQ(0, log.Count("Exception"));
    ContentDatabase::currentEntry = nullptr;
    StageProgress::SetCurrent(nullptr);
}
} // namespace
} // namespace Game
