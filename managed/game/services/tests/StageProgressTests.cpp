#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

// The fixture's resources hold the prefabs of stages 0 and 1: stage 0 offers "Opening", stage 1 "Finale"
// (its final entry) and "Side".
class Stages : public ServicesTest
{
protected:
    Stages()
    {
        store = GameDataStore::Instance();
        StageProgress::SetCurrent(nullptr);
    }

    static std::vector<std::string> EntryNames(CampaignStage* stage) { return Names(stage->entries); }

    static std::vector<std::string> Names(pravix::List<pravix::Ref<ContentEntry>>* list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->Count(); i++)
            names.push_back((*list)[i]->GetGameObject()->GetName()->ToUTF8());
        std::sort(names.begin(), names.end());
        return names;
    }

    pravix::Ref<GameDataStore> store;
};

TEST_F(Stages, AdvancingStartsTheNextStageWithNoCompletedEntries)
{
    EXPECT_EQ(0, StageProgress::GetCurrentIndex());
    CampaignStage* first = StageProgress::Current();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("Stage0", first->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ((std::vector<std::string>{"Opening"}), EntryNames(first));
    ContentDatabase::CompletedEntries()->Add(Str("Opening"));
    store->SetString(ContentDatabase::CompletedEntriesKey(1), Str("Side"));

    ASSERT_TRUE(StageProgress::Advance());
    EXPECT_EQ(1, StageProgress::GetCurrentIndex());
    EXPECT_FALSE(store->HasKey(ContentDatabase::CompletedEntriesKey(1)));
    EXPECT_EQ(0, ContentDatabase::CompletedEntries()->Count());
    CampaignStage* second = StageProgress::Current();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, second->index);
    EXPECT_EQ((std::vector<std::string>{"Finale", "Side"}), EntryNames(second));
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(first)) << "the old record is gone";
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

TEST_F(Stages, ExtrasLoadFromTheirOwnFolderBeneathTheRecord)
{
    CampaignStage* stage = StageProgress::Current();
    ASSERT_NE(nullptr, stage);
    EXPECT_EQ(0, stage->extras->Count()) << "loading the record loads only its entries";
    stage->LoadExtras();
    EXPECT_EQ((std::vector<std::string>{"Wayside"}), Names(stage->extras));
    EXPECT_EQ((std::vector<std::string>{"Opening"}), EntryNames(stage));
    EXPECT_EQ("Marsh", (*stage->extras)[0]->namePart->ToUTF8());
    EXPECT_EQ(stage->GetTransform(), (*stage->extras)[0]->GetTransform()->GetParent());
    stage->LoadExtras();
    EXPECT_EQ(1, stage->extras->Count()) << "a second load starts a new list";
}

TEST_F(Stages, PastTheLastStageEveryLoadAttemptLogsOnce)
{
    store->SetInt(GameDataStore::StageIndexKey(), 1);
    EXPECT_FALSE(StageProgress::Advance());
    EXPECT_EQ(2, StageProgress::GetCurrentIndex());
    EXPECT_EQ(1, log.Count("there is no prefab of stage 2"));
    EXPECT_EQ(nullptr, StageProgress::Current());
    EXPECT_EQ(nullptr, StageProgress::Current());
    EXPECT_EQ(3, log.Count("there is no prefab of stage 2"));
}

TEST_F(Stages, ARecordOfAnotherIndexIsReplacedByAFreshOne)
{
    CampaignStage* first = StageProgress::Current();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, StageProgress::Current()) << "kept while the index holds";
    store->SetInt(GameDataStore::StageIndexKey(), 1);
    CampaignStage* loaded = StageProgress::Current();
    ASSERT_NE(nullptr, loaded);
    EXPECT_NE(first, loaded);
    EXPECT_EQ(1, loaded->index);
}

TEST_F(Stages, NamesAreStoredUnderBothKeysAndDefaultOnFirstRead)
{
    EXPECT_EQ("Stage", StageProgress::GetName(3)->ToUTF8());
    EXPECT_EQ("Stage", store->GetString(Str("stageName3"))->ToUTF8()) << "the default is stored";
    store->SetInt(GameDataStore::StageIndexKey(), 2);
    StageProgress::SetCurrentName(Str("Marsh"));
    EXPECT_EQ("Marsh", store->GetString(Str("stage2Name"))->ToUTF8());
    EXPECT_EQ("Marsh", store->GetString(Str("stageName2"))->ToUTF8());
    EXPECT_EQ("Marsh", StageProgress::GetCurrentName()->ToUTF8());
    EXPECT_TRUE(StageProgress::HasCurrentName());
    StageProgress::SetName(Str(""), 2);
    EXPECT_FALSE(StageProgress::HasCurrentName());
}

TEST_F(Stages, TheFinaleCountsOnlyWhenCompletedInTheCurrentStage)
{
    store->SetString(ContentDatabase::CompletedEntriesKey(0), Str("Finale"));
    store->SetString(ContentDatabase::CompletedEntriesKey(1), Str("Side||"));
    store->SetInt(GameDataStore::StageIndexKey(), 1);
    EXPECT_FALSE(StageProgress::IsFinaleDone()) << "completed only in stage 0's list";
    EXPECT_EQ((std::vector<std::string>{"Side"}),
              (std::vector<std::string>{(*ContentDatabase::CompletedEntries())[0]->ToUTF8()}));
    EXPECT_EQ(1, ContentDatabase::CompletedEntries()->Count()) << "the blank name is dropped";

    store->SetString(ContentDatabase::CompletedEntriesKey(1), Str("Side|Finale"));
    EXPECT_EQ(0, ContentDatabase::LoadCompletedEntries());
    EXPECT_TRUE(StageProgress::IsFinaleDone());
}
} // namespace
} // namespace Game
