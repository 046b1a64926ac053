#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
namespace
{
using pravix::Str;

// Stage 0, named "Marsh", with a record made here; its final entry waits for two completed entries.
class Entries : public ::testing::Test
{
protected:
    Entries()
    {
        stage = pravix::NewObject<TessalyEngine::GameObject>(Str("Stage0"))->AddComponent<CampaignStage>();
        StageProgress::SetCurrent(stage);
        StageProgress::SetCurrentName(Str("Marsh"));
        ContentDatabase::CompletedEntries()->Clear();
    }

    ContentEntry* Add(const char* name, bool flagA, bool flagB, const char* stageName = "Marsh", int32_t number = 0,
                      const char* before = "")
    {
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str(name))->AddComponent<ContentEntry>();
        entry->flagA = flagA;
        entry->flagB = flagB;
        entry->namePart = Str(stageName);
        entry->numberA = number;
        entry->optionalText = Str(before);
        entry->isEnabled = true;
        stage->entries->Add(entry);
        return entry;
    }

    static void Complete(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ContentDatabase::CompletedEntries()->Add(Str(name));
    }

    static std::vector<std::string> Available()
    {
        std::vector<std::string> names;
        auto* entries = ContentDatabase::GetAvailableEntries();
        for (int32_t i = 0; i < entries->Count(); i++)
            names.push_back((*entries)[i]->GetGameObject()->GetName()->ToUTF8());
        return names;
    }

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<CampaignStage> stage;
};

TEST_F(Entries, AnOpenFlagAEntryIsOfferedAlone)
{
    Add("Elsewhere", true, false, "Marsh", 1);
    Add("Renamed", true, false, "Dunes");
    Add("Plain", false, false);
    EXPECT_EQ((std::vector<std::string>{"Plain"}), Available()) << "flagA needs the stage's number and name";
    Add("Opening", true, false);
    EXPECT_EQ((std::vector<std::string>{"Opening"}), Available());
    Complete({"Opening"});
    EXPECT_EQ((std::vector<std::string>{"Plain"}), Available());
}

TEST_F(Entries, TheFinalEntryWaitsForTheStagesThreshold)
{
    Add("Finale", false, true);
    Add("Side", false, false);
    Add("Other", false, false);
    Complete({"Side"});
    EXPECT_EQ(2, PlayerProfile::GetEntryThreshold(-1));
    EXPECT_EQ((std::vector<std::string>{"Other"}), Available()) << "one below the threshold";
    Complete({"Other"});
    EXPECT_EQ((std::vector<std::string>{"Finale"}), Available()) << "first, at the threshold";
    EXPECT_THROW(PlayerProfile::GetEntryThreshold(7), pravix::IndexOutOfRangeException*);
}

TEST_F(Entries, PlainEntriesNeedTheirPredecessorAndTakeTheAnyStageName)
{
    Add("Second", false, false, "Marsh", 0, "First");
    Add("Anywhere", false, false, ContentDatabase::AnySlotName()->ToUTF8().c_str(), 5);
    Add("Dunes", false, false, "Dunes");
    EXPECT_EQ((std::vector<std::string>{"Anywhere"}), Available());
    Complete({"First"});
    EXPECT_EQ((std::vector<std::string>{"Second", "Anywhere"}), Available());
    Add("AnyFlagged", true, false, ContentDatabase::AnySlotName()->ToUTF8().c_str());
    EXPECT_EQ((std::vector<std::string>{"Second", "Anywhere"}), Available()) << "flagA needs the stage's name";
    stage->entries->Clear();
    StageProgress::SetCurrent(nullptr);
}

TEST_F(Entries, TheCompletedListLoadsWithoutBlanksAndSavesPerStage)
{
    GameDataStore* store = GameDataStore::Instance();
    store->SetString(ContentDatabase::CompletedEntriesKey(0), Str("a||b"));
    EXPECT_EQ(1, ContentDatabase::LoadCompletedEntries());
    EXPECT_EQ(2, ContentDatabase::CompletedEntries()->Count());
    ContentDatabase::CompletedEntries()->Add(Str("c"));
    ContentDatabase::SaveCompletedEntries();
    EXPECT_EQ("a|b|c", store->GetString(ContentDatabase::CompletedEntriesKey(0))->ToUTF8());
    EXPECT_EQ(3, PlayerProfile::GetEntryCountStatic());
    store->DeleteKey(ContentDatabase::CompletedEntriesKey(0));
    ContentDatabase::LoadCompletedEntries();
    EXPECT_EQ(0, ContentDatabase::CompletedEntries()->Count());
}

TEST_F(Entries, AnEntryWithoutSubEntriesIsRefusedBeforeAnythingChanges)
{
    ContentEntry* playing = Add("Playing", false, false);
    playing->subEntryKinds->Add(9);
    playing->subEntryKinds->Add(3);
    EXPECT_EQ(9, ContentDatabase::SetCurrentEntry(playing));
    EXPECT_EQ(9, ContentDatabase::currentSubEntryKind);
    ContentEntry* empty = Add("Empty", false, false);
    EXPECT_THROW(ContentDatabase::SetCurrentEntry(empty), pravix::ArgumentOutOfRangeException*);
    EXPECT_EQ(playing, ContentDatabase::currentEntry.Get());
    EXPECT_EQ(9, ContentDatabase::currentSubEntryKind);
}
} // namespace
} // namespace Game
