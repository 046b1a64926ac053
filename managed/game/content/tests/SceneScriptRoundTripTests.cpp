#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

std::string Music()
{
    GameAudio* audio = GameAudio::Instance();
    if (!TessalyEngine::Object::IsAlive(audio->musicObject))
        return "";
    auto* source = audio->musicObject->GetComponent<TessalyEngine::AudioSource>();
    return source->GetClip() != nullptr ? source->GetClip()->GetName()->ToUTF8() : "";
}

// The fixture's script tables hold the entry "Trip": one sub-entry of kind Interlude whose five textless
// lines are a closed cell at (4, 7), the fade of the object "Gate", the music track "RoadLoop" (which has
// the intro "RoadIntro"), a named focus (a kind no command plays) and popup 3. The scene has the main camera
// with the interface root the popup opens under, a one-cell board and the object "Gate".
class SceneScriptRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTextTables();
        ReactionDirector::ScriptQueue()->Clear();
        GameObject* camera = pravix::NewObject<GameObject>(Str("Main Camera"));
        New("Interface", camera);
        camera->AddComponent<TessalyEngine::Camera>();
        camera->SetTag(Str("MainCamera"));
        board = pravix::NewObject<GameObject>(Str("Board"))->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        GameObject* cellObject = pravix::NewObject<GameObject>(Str("Cell"));
        cellObject->AddComponent<KiteSprite>();
        cell = cellObject->AddComponent<GridCell>();
        board->cells->Add(TessalyEngine::Vector2(4, 7), cell);
        gate = pravix::NewObject<GameObject>(Str("Gate"));
        gate->AddComponent<KiteSprite>();
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 2);
        director = ReactionDirector::Instance();
        world.Step();
    }
    void TearDown() override
    {
        ReactionDirector::ScriptQueue()->Clear();
        GridBoard::SetInstance(nullptr);
        ContentDatabase::currentEntry = nullptr;
        ContentDatabase::currentPartCode = 0;
        ContentDatabase::currentSubEntryKind = 0;
    }

    GameTestWorld world;
    LogCapture log;
    GridBoard* board = nullptr;
    GridCell* cell = nullptr;
    GameObject* gate = nullptr;
    ReactionDirector* director = nullptr;
    pravix::Ref<pravix::Object> running;
};

TEST_F(SceneScriptRoundTrip, TheLoadedScriptPlaysEachKindsCommandWithWhatItsCellsWrote)
{
    ContentDatabase::currentEntry = ContentDatabase::LoadScriptedEntry(Str("Trip"));
    ASSERT_EQ(1, ReactionDirector::ScriptQueue()->Count());
    ASSERT_EQ(5, (*ReactionDirector::ScriptQueue())[0]->Count());

    running = director->StartCoroutine(director->RunQueue());
    // The clips the music object plays, in turn.
    std::vector<std::string> heard;
    const auto listen = [&]
    {
        const std::string playing = Music();
        if (!playing.empty() && (heard.empty() || heard.back() != playing))
            heard.push_back(playing);
    };
    PopupDialog* popup = nullptr;
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            listen();
            popup = TessalyEngine::Object::FindOneOfType<PopupDialog>();
            return popup != nullptr;
        },
        50));
    EXPECT_TRUE(director->IsQueueBusy());
    EXPECT_EQ(static_cast<int32_t>(SubEntryKind::Interlude), ContentDatabase::currentPartCode);

    // The cell line closes the written cell; the fade line tweens the named object out.
    EXPECT_EQ(GridCell::kBlocked, cell->kind);
    auto* fade = gate->GetComponent<KiteTweenAlpha>();
    ASSERT_NE(nullptr, fade);
    EXPECT_FLOAT_EQ(0.0f, fade->to);

    // The popup line's number picks its title, text and two answers from the popup table.
    EXPECT_EQ("STAY OR GO?", popup->titleLabel->GetText()->ToUTF8());
    EXPECT_EQ("The bridge will not hold for long.", popup->textLabel->GetText()->ToUTF8());
    EXPECT_EQ("Stay", (*popup->optionLabels)[0]->GetText()->ToUTF8());
    EXPECT_EQ("Go", (*popup->optionLabels)[1]->GetText()->ToUTF8());
    world.Step(10);
    EXPECT_TRUE(director->IsQueueBusy()) << "the popup waits for its answer";
    popup->Choose(1);
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            listen();
            return !director->IsQueueBusy();
        },
        10));
    EXPECT_EQ(0, ReactionDirector::ScriptQueue()->Count());
    EXPECT_EQ(ReactionDirector::SecondSlotName()->ToUTF8(), StageProgress::GetName(2)->ToUTF8());
    EXPECT_EQ(ReactionDirector::SecondSlotName()->ToUTF8(), StageProgress::GetName(3)->ToUTF8());

    // The music line went through the track player: the track's intro first, then the track.
    for (int32_t frame = 0; frame < 3 * GameTestWorld::kFramesPerSecond; frame++)
    {
        world.Step();
        listen();
    }
    EXPECT_EQ((std::vector<std::string>{"RoadIntro", "RoadLoop"}), heard);
    EXPECT_FALSE(log.Contains("skipped a command")) << "the named focus has no command to fail";
}
} // namespace
} // namespace Game
