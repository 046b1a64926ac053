#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/EndingScreen.h"
#include "managed/game/content/TitleScreen.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The fixture's intro clips last 0.5 s and 0.3 s.
class TitleScreenTest : public ::testing::Test
{
protected:
    TitleScreen* MakeTitle(int32_t atlasCount, bool afterEnding = false)
    {
        GameObject* stage = pravix::NewObject<GameObject>(Str("Stage"));
        GameObject* model = pravix::NewObject<GameObject>(Str("Walker"));
        model->GetTransform()->SetParent(stage->GetTransform());
        model->GetTransform()->SetPosition(TessalyEngine::Vector3(5, 2, 0));
        model->GetTransform()->SetLocalScale(TessalyEngine::Vector3(2, 2, 1));
        model->AddComponent<KiteSprite>();
        model->AddComponent<KiteSpriteAnimation>();
        GameObject* holder = pravix::NewObject<GameObject>(Str("Title"));
        holder->SetActive(false);
        TitleScreen* title = holder->AddComponent<TitleScreen>();
        title->templateSprite = model;
        title->afterEnding = afterEnding;
        for (int32_t i = 0; i < atlasCount; i++)
        {
            std::string name = "Atlas" + std::to_string(i);
            title->atlases->Add(pravix::NewObject<GameObject>(Str(name.c_str()))->AddComponent<KiteAtlas>());
        }
        holder->SetActive(true);
        return title;
    }
    // The atlases of the walkers that have left the template, in the order they came.
    std::vector<std::string> Walkers(TitleScreen* title) const
    {
        std::vector<std::string> names;
        auto* children = title->templateSprite->GetTransform()->GetParent();
        for (int32_t i = 0; i < children->GetChildCount(); i++)
        {
            GameObject* walker = children->GetChild(i)->GetGameObject();
            if (walker != title->templateSprite.Get())
                names.push_back(walker->GetComponent<KiteSprite>()->GetAtlas()->GetGameObject()->GetName()->ToUTF8());
        }
        return names;
    }
    static std::string Music()
    {
        GameAudio* audio = GameAudio::Instance();
        if (!TessalyEngine::Object::IsAlive(audio->musicObject))
            return "";
        auto* source = audio->musicObject->GetComponent<TessalyEngine::AudioSource>();
        return source->GetClip() != nullptr ? source->GetClip()->GetName()->ToUTF8() : "";
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(TitleScreenTest, TheIntroRaisesAQuietMusicVolumeAndPlaysBothPartsBeforeTheTitleTrack)
{
    for (float saved : {0.1f, 0.39f, 0.4f, 0.8f})
    {
        GameAudio::SetMusicVolume(saved);
        GameObject* host = pravix::NewObject<GameObject>(Str("Host"));
        host->AddComponent<KiteAtlas>()->StartCoroutine(TitleScreen::MakeIntroMusicRoutine());
        EXPECT_FLOAT_EQ(saved < 0.4f ? 0.4f : saved, GameAudio::GetMusicVolume()) << saved;
        GameObject::DestroyImmediate(host);
    }

    GameAudio::SetMusicVolume(0.2f);
    MakeTitle(1);
    std::vector<std::string> heard;
    for (int32_t frame = 0; frame < GameTestWorld::kFramesPerSecond * 3 / 2; frame++)
    {
        world.Step();
        if (heard.empty() || heard.back() != Music())
            heard.push_back(Music());
    }
    EXPECT_EQ((std::vector<std::string>{"TitleIntroA", "TitleIntroB", "TitleTheme"}), heard);
}

TEST_F(TitleScreenTest, ThreeAtlasesParadeInTurnAWalkerEveryTwoSecondsFromTheTemplatesPlace)
{
    TitleScreen* title = MakeTitle(3);
    world.Step();
    EXPECT_EQ((std::vector<std::string>{"Atlas0"}), Walkers(title));
    world.Step(static_cast<int32_t>(11.2f * GameTestWorld::kFramesPerSecond));
    EXPECT_EQ((std::vector<std::string>{"Atlas0", "Atlas1", "Atlas2", "Atlas0", "Atlas1", "Atlas2"}), Walkers(title));

    auto* parent = title->templateSprite->GetTransform()->GetParent();
    TessalyEngine::Transform* first = parent->GetChild(1);
    EXPECT_FLOAT_EQ(2.0f, first->GetLocalScale().x);
    EXPECT_FLOAT_EQ(-180.0f, first->GetLocalPosition().x) << "the first walker's move of 11 s is over";
    TessalyEngine::Transform* last = parent->GetChild(parent->GetChildCount() - 1);
    EXPECT_GT(last->GetLocalPosition().x, -180.0f);
}

// The sample's title keeps its parade for players who have seen an ending, which the ending screen records in
// the player preferences.
TEST_F(TitleScreenTest, ATitleThatWaitsForTheEndingParadesOnlyOnceAnEndingWasReached)
{
    for (bool reached : {false, true})
    {
        if (reached)
            TessalyEngine::PlayerPrefs::SetInt(EndingScreen::EndingReachedKey(), 1);
        TitleScreen* title = MakeTitle(2, true);
        world.Step(3 * GameTestWorld::kFramesPerSecond);
        EXPECT_EQ(reached ? 2u : 0u, Walkers(title).size()) << (reached ? "after an ending" : "before any ending");
        EXPECT_EQ(reached ? "TitleTheme" : "", Music()) << (reached ? "after an ending" : "before any ending");
        GameObject::DestroyImmediate(title->templateSprite->GetTransform()->GetParent()->GetGameObject());
        GameObject::DestroyImmediate(title->GetGameObject());
    }
}

TEST_F(TitleScreenTest, AnEmptyAtlasListFailsTheParade)
{
    ExpectLoggedLine("ArgumentOutOfRangeException: Specified argument was out of the range of valid values.");
    TitleScreen* title = MakeTitle(0);
    world.Step(3 * GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(1, log.Count("ArgumentOutOfRangeException"));
    EXPECT_EQ(2, title->templateSprite->GetTransform()->GetParent()->GetChildCount())
        << "the one copy made before the failure";
}
} // namespace
} // namespace Game
