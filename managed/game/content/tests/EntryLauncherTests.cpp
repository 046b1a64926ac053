#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/EntryLauncher.h"

namespace Game
{
namespace
{
using pravix::Str;

// The fixture's slot prefabs Stages/Stage0 to Stage3 hold the entries Alpha (slot 0), Beta and the disabled
// Gamma (slot 1) and Delta (slot 3); the script table holds the entry "Launched", a story.
class Launcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTextTables();
        launcher = pravix::NewObject<TessalyEngine::GameObject>(Str("Launcher"))->AddComponent<EntryLauncher>();
        launcher->startByName = true;
        launcher->entryName = Str("Launched");
        launcher->slotName = Str("Coast");
    }

    static ContentEntry* MadeEntry(int32_t number)
    {
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str("Fixed"))->AddComponent<ContentEntry>();
        entry->numberA = number;
        return entry;
    }

    std::string OnlyCandidate() const
    {
        EXPECT_EQ(launcher->candidates->Count(), 1);
        return (*launcher->candidates)[0]->GetGameObject()->GetName()->ToUTF8();
    }

    GameTestWorld world;
    LogCapture log;
    EntryLauncher* launcher = nullptr;
};

TEST_F(Launcher, AFixedEntryIsTheOnlyCandidateAndItsSlotIsTheOneNamed)
{
    launcher->fixedEntry = MadeEntry(4);
    launcher->Launch();
    EXPECT_EQ(OnlyCandidate(), "Fixed");
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 4);
    EXPECT_EQ(StageProgress::GetName(4)->ToUTF8(), "Coast");
    EXPECT_EQ(StageProgress::GetName(0)->ToUTF8(), StageProgress::DefaultName()->ToUTF8()) << "slot 0 keeps its name";
    for (const char* slot : {"Stage0", "Stage1", "Stage2", "Stage3"})
        EXPECT_NE(world.Find(slot), nullptr) << slot;
    EXPECT_EQ(ContentDatabase::currentEntry->GetGameObject()->GetName()->ToUTF8(), "Launched");
    EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), ContentDatabase::GameScene()->ToUTF8());
}

TEST_F(Launcher, EachEnabledEntryOfTheSlotsIsPickedWithAnEqualShare)
{
    launcher->slotNumber = 2;
    std::map<std::string, int> picks;
    constexpr int kLaunches = 240;
    for (int i = 0; i < kLaunches; i++)
    {
        launcher->Launch();
        picks[OnlyCandidate()]++;
    }
    EXPECT_EQ(picks.size(), 3u) << "the disabled entry is never picked";
    for (const char* name : {"Alpha", "Beta", "Delta"})
        EXPECT_NEAR(picks[name], kLaunches / 3, 25) << name;
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 2);
    EXPECT_EQ(StageProgress::GetName(2)->ToUTF8(), "Coast");
}

TEST_F(Launcher, WithoutAFixedEntryOrASlotNumberTheLaunchIsRefusedBeforeMakingAnything)
{
    EXPECT_THROW(launcher->Launch(), pravix::InvalidOperationException*);
    EXPECT_EQ(world.Find("Stage0"), nullptr);
    EXPECT_EQ(launcher->candidates->Count(), 0);
}

// The fixed entry of stage 1, number 2, in "Marsh" is prepared from the content table.
TEST_F(Launcher, ALaunchNotByNamePreparesTheChosenEntry)
{
    ContentEntry* fixed = MadeEntry(1);
    fixed->numberB = 2;
    fixed->namePart = Str("Marsh");
    launcher->fixedEntry = fixed;
    launcher->startByName = false;
    launcher->Launch();
    EXPECT_EQ(ContentDatabase::currentEntry.Get(), fixed);
    EXPECT_EQ(fixed->keyPrefix->ToUTF8(), "entry1_plain_2_Marsh");
    EXPECT_EQ(ContentDatabase::currentSubEntryKind, static_cast<int32_t>(SubEntryKind::Escort));
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 1);
}
} // namespace
} // namespace Game
