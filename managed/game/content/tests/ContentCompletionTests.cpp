#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
namespace
{
using pravix::Str;

// Stage 2 is current and stage 3 is named "Dunes"; the fixture's script table holds the entries "Next7"
// (a battle) and "NextDunes" (a skirmish) with their prefabs, and nothing of "Lost7".
class Completion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTextTables();
        EnterStage(2);
        StageProgress::SetName(Str("Dunes"), 3);
        ContentDatabase::CompletedEntries()->Clear();
    }

    static void EnterStage(int32_t index)
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), index);
        auto* stage = pravix::NewObject<TessalyEngine::GameObject>(Str("Stage"))->AddComponent<CampaignStage>();
        stage->index = index;
        StageProgress::SetCurrent(stage);
    }

    static ContentEntry* Play(const char* name, const char* next = "", bool finale = false)
    {
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str(name))->AddComponent<ContentEntry>();
        entry->nextEntryName = Str(next);
        entry->flagB = finale;
        entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Story));
        ContentDatabase::SetCurrentEntry(entry);
        return entry;
    }

    // A roster member whose trait has that name.
    static void AddMemberOfTrait(const char* traitName)
    {
        auto* trait = pravix::NewObject<TessalyEngine::GameObject>(Str(traitName))->AddComponent<TraitDefinition>();
        auto* member = pravix::NewObject<TessalyEngine::GameObject>(Str("Member"))->AddComponent<TeamMember>();
        member->trait = trait;
        PlayerProfile::Instance()->roster->Add(member);
    }

    static std::string Stored()
    {
        return GameDataStore::Instance()->GetString(ContentDatabase::CompletedEntriesKey(2))->ToUTF8();
    }

    static std::string Current() { return ContentDatabase::currentEntry->GetGameObject()->GetName()->ToUTF8(); }

    // Reports go out once the reporter has signed in.
    void SignIn()
    {
        AchievementReporter::Instance();
        world.Step(5);
    }

    // The platform's achievements at full progress, as the reporter logs them.
    std::string Achievements()
    {
        world.Step(3);
        log.Clear();
        AchievementReporter::LogAchievements();
        world.Step(3);
        std::string all;
        for (const LogCapture::Entry& entry : log.Entries())
            all += entry.message;
        return all;
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(Completion, WithoutANextEntryTheCompletionIsStoredAndTheAfterBattleSceneLoadsAtFullSpeed)
{
    Play("Played");
    TessalyEngine::Time::SetTimeScale(0.0f);
    ContentDatabase::CompleteCurrentEntry();
    EXPECT_EQ(Stored(), "Played");
    EXPECT_EQ(GameDataStore::Instance()->GetInt(ContentDatabase::CompletedCountKey()), 1);
    EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), SceneRoles::AfterBattleScene()->ToUTF8());
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);
    ContentDatabase::CompleteCurrentEntry();
    EXPECT_EQ(Stored(), "Played|Played") << "a name completed twice is listed twice";
    EXPECT_EQ(GameDataStore::Instance()->GetInt(ContentDatabase::CompletedCountKey()), 2);
}

TEST_F(Completion, TheNextEntryIsNamedByItsDigitOrTheNextStagesName)
{
    struct Case
    {
        const char* next;
        const char* loaded;
        SubEntryKind kind;
    };
    const Case cases[] = {{"Next7", "Next7", SubEntryKind::Battle}, {"Next", "NextDunes", SubEntryKind::Skirmish}};
    for (const Case& c : cases)
    {
        SceneLoader::targetScene = nullptr;
        Play("Played", c.next);
        ContentDatabase::CompleteCurrentEntry();
        EXPECT_EQ(Current(), c.loaded) << c.next;
        EXPECT_EQ(ContentDatabase::currentSubEntryKind, static_cast<int32_t>(c.kind)) << c.next;
        EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), ContentDatabase::GameScene()->ToUTF8()) << c.next;
    }
    EXPECT_EQ(Stored(), "Played|Played");
}

TEST_F(Completion, ANextEntryThatFailsToLoadKeepsTheCompletion)
{
    ContentEntry* played = Play("Played", "Lost7");
    EXPECT_THROW(ContentDatabase::CompleteCurrentEntry(), pravix::ArgumentException*);
    EXPECT_EQ(Stored(), "Played");
    EXPECT_EQ(ContentDatabase::currentEntry.Get(), played);
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage());

    ContentDatabase::currentEntry = nullptr;
    EXPECT_THROW(ContentDatabase::CompleteCurrentEntry(), pravix::InvalidOperationException*);
    EXPECT_EQ(Stored(), "Played");
}

TEST_F(Completion, TheFragmentsFinalEntryAndRosterReportTheirAchievements)
{
    SignIn();
    AddMemberOfTrait("OldWanderer");

    EnterStage(ContentDatabase::kFragmentStage);
    Play("SummitDepthsReunion", "", true);
    ContentDatabase::CompleteCurrentEntry();
    EXPECT_EQ(GameDataStore::Instance()->GetInt(AchievementReporter::FortySecondEventCountKey()), 1);
    const std::string reported = Achievements();
    EXPECT_NE(reported.find("[tessaly.achievement13, 100, completed]"), std::string::npos) << reported;
    EXPECT_EQ(reported.find("tessaly.achievement14"), std::string::npos) << "the first fragment wins";
    EXPECT_NE(reported.find("[tessaly.tier6, 100, completed]"), std::string::npos) << "stage 5's tier";
    EXPECT_NE(reported.find("[tessaly.achievement15, 100, completed]"), std::string::npos);
}

TEST_F(Completion, OutsideTheirStageAndOnceFlaggedTheAchievementsStayUnreported)
{
    SignIn();
    AddMemberOfTrait("Wanderer");
    GameDataStore::Instance()->SetBool(ContentDatabase::RosterReportedKey(), true);

    EnterStage(ContentDatabase::kFragmentStage + 1);
    Play("DepthsReunion", "", true);
    ContentDatabase::CompleteCurrentEntry();
    EnterStage(ContentDatabase::kFragmentStage);
    Play("Plain", "", false);
    ContentDatabase::CompleteCurrentEntry();
    EXPECT_EQ(GameDataStore::Instance()->GetInt(AchievementReporter::FortySecondEventCountKey()), 2);
    const std::string reported = Achievements();
    EXPECT_EQ(reported.find("tessaly.achievement14"), std::string::npos) << reported;
    EXPECT_EQ(reported.find("tessaly.tier"), std::string::npos) << "stage 6 has no tier; a plain entry reports none";
    EXPECT_EQ(reported.find("tessaly.achievement15"), std::string::npos) << "the stored flag stops it";
}
} // namespace
} // namespace Game
