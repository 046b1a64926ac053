#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using pravix::Str;

class Director : public ::testing::Test
{
protected:
    Director() { LoadTextTables(); }

    GameTestWorld world;
};

TEST_F(Director, IsMadeOnFirstUseOnlyAndKeptAfterwards)
{
    EXPECT_EQ(nullptr, world.Find("ReactionDirector"));
    ReactionDirector* director = ReactionDirector::Instance();
    EXPECT_EQ(director->GetGameObject(), world.Find("ReactionDirector"));
    EXPECT_EQ(director, ReactionDirector::Instance());
    EXPECT_EQ(-1, director->speakerIndex);
    EXPECT_FLOAT_EQ(0.01f, director->charDelay);
    EXPECT_EQ(80, director->labelMaxWidth);
}

TEST_F(Director, OnlyDefinedSpeakerKindsPassTheCheck)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {6, 6},  {7, 7},  {14, 14}, {15, 15},
                                                 {99, 99}, {16, 0}, {98, 0}, {100, 0}, {-1, 0}};
    for (const auto& [value, checked] : cases)
        EXPECT_EQ(checked, ReactionDirector::CheckSpeakerKind(value)) << value;
}

TEST_F(Director, ARandomSpeakerIsOneOfTheFiveRosterKinds)
{
    int seen[5] = {};
    for (int i = 0; i < 5000; i++)
    {
        const int32_t kind = static_cast<int32_t>(ReactionDirector::RandomSpeakerKind());
        ASSERT_TRUE(kind >= 0 && kind < 5) << kind;
        seen[kind]++;
    }
    for (int count : seen)
        EXPECT_NEAR(1000, count, 150);
}

// The player's French is loaded; the world's player runs as a mobile platform.
class DirectorInputs : public Director
{
protected:
    DirectorInputs()
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(10);
        TessalyEngine::PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("fr"));
        LanguageSettings::Instance();
        // The feed's gauge reads the stage's entry as it starts, when it also finds its popup parent.
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
        entry->gaugeMax = 100;
        ContentDatabase::currentEntry = entry;
        feed = HudFixture::BuildFeed();
        director = ReactionDirector::Instance();
        world.Step();
    }

    std::string Shown() const { return feed->lastText.Get() == nullptr ? "(none)" : feed->lastText->ToUTF8(); }

    ~DirectorInputs() override { ContentDatabase::currentEntry = nullptr; }

    MessageFeed* feed = nullptr;
    ReactionDirector* director = nullptr;
};

TEST_F(DirectorInputs, SkippingCompletesTheTextAndHintsOnlyTheFirstTime)
{
    director->RequestSkip();
    EXPECT_TRUE(director->textComplete);
    EXPECT_TRUE(director->skipHintShown);
    EXPECT_EQ("Touchez pour passer", Shown());

    feed->lastText = nullptr;
    director->textComplete = false;
    director->RequestSkip();
    EXPECT_TRUE(director->textComplete);
    EXPECT_EQ("(none)", Shown()) << "no second hint";
    EXPECT_FALSE(director->advanceRequested);
}

TEST_F(DirectorInputs, AdvancingCountsOnlyWhileAScriptRuns)
{
    director->RequestAdvance();
    EXPECT_FALSE(director->advanceRequested);
    director->scriptRunning = true;
    director->RequestAdvance();
    EXPECT_TRUE(director->advanceRequested);
}

TEST_F(DirectorInputs, TheFirstTwoAnswersNameTheNextSlotThenTheCurrentOne)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 3);
    const char* const names[] = {"Brightwater", "Stonemere"};
    for (int32_t answer : {0, 1})
    {
        director->choiceMade = false;
        director->OnChoice(answer);
        EXPECT_TRUE(director->choiceMade);
        EXPECT_EQ(names[answer], StageProgress::GetName(4)->ToUTF8());
        EXPECT_EQ(names[answer], StageProgress::GetName(3)->ToUTF8());
    }
    StageProgress::SetName(Str("kept"), 3);
    StageProgress::SetName(Str("kept"), 4);
    director->choiceMade = false;
    director->OnChoice(2);
    EXPECT_TRUE(director->choiceMade);
    EXPECT_EQ("kept", StageProgress::GetName(3)->ToUTF8());
    EXPECT_EQ("kept", StageProgress::GetName(4)->ToUTF8());
}
} // namespace
} // namespace Game
