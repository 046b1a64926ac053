#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/ContentListProbe.h"
#include "managed/game/screens/ContentReloadProbe.h"
#include "managed/game/screens/ManagementMenu.h"
#include "managed/game/screens/ProbeText.h"
#include "managed/game/screens/SlotNameProbe.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/LogCollector.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class ContentProbesTest : public ::testing::Test
{
protected:
    ContentProbesTest()
    {
        GameDataStore::Instance()->NewGame();
        LogCollector::Instance();
        LogCollector::Clear();
    }
    ~ContentProbesTest() override
    {
        ContentDatabase::CompletedEntries()->Clear();
        ContentDatabase::currentEntry = nullptr;
    }

    // The probe messages logged since the test began, in order.
    static std::vector<std::string> ProbeLines()
    {
        std::vector<std::string> lines;
        const std::string text = LogCollector::CollectedText()->ToUTF8();
        for (size_t at = 0; (at = text.find("probe: ", at)) != std::string::npos; at++)
        {
            const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            lines.push_back(text.substr(start, text.find('\n', at) - start));
        }
        return lines;
    }
    static std::string Line(pravix::String* text) { return text->ToUTF8(); }

    GameTestWorld world;
};

TEST_F(ContentProbesTest, TheContentProbeOnAnEmptyListLogsItsFourMessagesHidesItsObjectAndLoadsItsScene)
{
    ContentDatabase::CompletedEntries()->Add(Str("Landing"));
    ContentDatabase::SaveCompletedEntries();
    auto* hidden = pravix::NewObject<GameObject>(Str("Hidden"));
    auto* probe = pravix::NewObject<GameObject>(Str("Probe"))->AddComponent<ContentListProbe>();
    probe->hideWhenDone = hidden;
    world.Step();
    EXPECT_EQ(ProbeLines(), (std::vector<std::string>{
                                Line(ProbeText::ProbeMessageStart()), Line(ProbeText::ProbeMessageBuilt()),
                                Line(ProbeText::ProbeMessageListed()), Line(ProbeText::ProbeMessageNoEntry())}));
    EXPECT_EQ(probe->entries->Count(), 0);
    EXPECT_FALSE(hidden->GetActiveSelf());
    // The load runs on the loading thread.
    ASSERT_TRUE(
        world.StepUntil([&] { return world.Find("Overlay Marker") != nullptr; }, 200, std::chrono::milliseconds(5)));
    EXPECT_NE(world.Find("Probe"), nullptr) << "loaded beside the open scene";
}

TEST_F(ContentProbesTest, TheContentProbeListsTheOpenEntryPreparedAndMakesItCurrent)
{
    auto* hidden = pravix::NewObject<GameObject>(Str("Hidden"));
    auto* probe = pravix::NewObject<GameObject>(Str("Probe"))->AddComponent<ContentListProbe>();
    probe->hideWhenDone = hidden;
    world.Step();
    ASSERT_EQ(probe->entries->Count(), 1);
    ContentEntry* landing = (*probe->entries)[0];
    const std::vector<std::string> lines = ProbeLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Line(ProbeText::ProbeMessageStart()));
    EXPECT_EQ(lines[1], Line(ProbeText::ProbeMessageBuilt()));
    EXPECT_EQ(lines[2], Line(ProbeText::ProbeEntryPrefix()) + "0" + Line(ProbeText::ProbeEntryInfix()) + "Landing");
    EXPECT_EQ(lines[3], Line(ProbeText::ProbeMessageListed()));
    EXPECT_EQ(lines[4].rfind(Line(ProbeText::ProbeMessageCurrent()), 0), 0u) << lines[4];
    // Read from the content table: the title in the player's language, the sub-entries from the data sheets.
    EXPECT_EQ(landing->title->ToUTF8(), "The landing");
    ASSERT_EQ(landing->subEntryKinds->Count(), 1);
    EXPECT_EQ((*landing->subEntryKinds)[0], static_cast<int32_t>(SubEntryKind::Story));
    EXPECT_EQ(ContentDatabase::currentEntry.Get(), landing);
    EXPECT_FALSE(hidden->GetActiveSelf());
}

TEST_F(ContentProbesTest, TheSlotProbeNamesTheStageAndMovesOnOnlyOnceItsFinalEntryIsDone)
{
    auto* probe = pravix::NewObject<GameObject>(Str("Probe"))->AddComponent<SlotNameProbe>();
    probe->slotName = Str("Harvest");
    world.Step();
    EXPECT_EQ(StageProgress::GetCurrentName()->ToUTF8(), "Harvest");
    EXPECT_EQ(ProbeLines(), (std::vector<std::string>{Line(ProbeText::ProbeMessageSlotMissing())}));
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 0);

    // Once the final entry is done the slot moves on, and past the fixture's last stage (2) it cannot.
    struct Case
    {
        int32_t stage;
        pravix::String* outcome;
    };
    for (const Case& c : {Case{0, ProbeText::ProbeMessageAdvanced()}, Case{2, ProbeText::ProbeMessageNotAdvanced()}})
    {
        SCOPED_TRACE(c.stage);
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), c.stage);
        LogCollector::Clear();
        (*StageProgress::Current()->entries)[0]->flagB = true;
        ContentDatabase::CompletedEntries()->Add(Str("Landing"));
        pravix::NewObject<GameObject>(Str("Next probe"))->AddComponent<SlotNameProbe>()->slotName = Str("Ridge");
        world.Step();
        EXPECT_EQ(ProbeLines(), (std::vector<std::string>{Line(ProbeText::ProbeMessageSlotFound()), Line(c.outcome)}));
        EXPECT_EQ(StageProgress::GetCurrentIndex(), c.stage + 1);
    }
    ExpectLoggedLine("StageProgress: there is no prefab of stage 3");
}

// The episodes' scene offers what Next Battle would: the menu names the stage, and moves on from a finished one,
// before it opens the scene; another screen's scene leaves the stage as it is.
TEST_F(ContentProbesTest, TheMenuNamesTheStageBeforeTheEpisodesAsForTheNextBattle)
{
    auto* menu = pravix::NewObject<GameObject>(Str("Menu"))->AddComponent<ManagementMenu>();
    menu->stageNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    menu->stageNames->Add(Str("Harvest"));
    menu->stageNames->Add(Str("Ridge"));
    world.Step();
    const std::string before = StageProgress::GetCurrentName()->ToUTF8();
    menu->Open(Str("Shop"));
    EXPECT_EQ(StageProgress::GetCurrentName()->ToUTF8(), before);

    menu->Open(ManagementMenu::EpisodesScene());
    EXPECT_EQ(StageProgress::GetCurrentName()->ToUTF8(), "Harvest");
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 0);
    EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), "Episodes");

    (*StageProgress::Current()->entries)[0]->flagB = true;
    ContentDatabase::CompletedEntries()->Add(Str("Landing"));
    menu->Open(ManagementMenu::EpisodesScene());
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 1);
    EXPECT_EQ(StageProgress::GetCurrentName()->ToUTF8(), "Ridge");
}

TEST_F(ContentProbesTest, TheReloadProbeReadsTheCurrentStageAgain)
{
    CampaignStage* before = StageProgress::Current();
    ASSERT_NE(before, nullptr);
    ContentReloadProbe::Reload();
    EXPECT_EQ(ProbeLines(), (std::vector<std::string>{Line(ProbeText::ProbeMessageReload())}));
    EXPECT_NE(StageProgress::Current(), before) << "a new record";
    EXPECT_EQ(StageProgress::Current()->index, 0);
}
} // namespace
} // namespace Game
