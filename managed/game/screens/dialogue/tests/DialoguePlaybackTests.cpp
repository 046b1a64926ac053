#include <gtest/gtest.h>

#include <string>

#include "managed/engine/PlayerPrefs.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/dialogue/ActorScene.h"
#include "managed/game/screens/dialogue/DialogueEffect.h"
#include "managed/game/screens/dialogue/DialogueSceneFlow.h"
#include "managed/game/screens/dialogue/DialogueScript.h"
#include "managed/game/screens/dialogue/tests/DialogueTestScene.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
namespace
{
using namespace DialogueTestScene;
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

std::string SpriteName(GameObject* object)
{
    pravix::String* name = object->GetComponent<KiteSprite>()->GetSpriteName();
    return name != nullptr ? name->ToUTF8() : std::string();
}

// Plays the dialogue of the current slot named so, on the fixture's text tables, a box over its tree.
class DialoguePlaybackTest : public ::testing::Test
{
protected:
    DialoguePlaybackTest()
    {
        DialogueBox::instance = nullptr;
        root = MakeTree();
        box = New(Str("Box"))->AddComponent<DialogueBox>();
        world.Step();
        box->SetTypingDelay(0.05f);
    }

    void Play(const char* slotName)
    {
        StageProgress::SetCurrentName(Str(slotName));
        script = pravix::NewObject<DialogueScript>();
        box->StartCoroutine(box->MakeLoadScriptRoutine(script.Get()).Get());
    }
    // Steps to the next line's typing and taps it complete, then taps it on.
    void ReadLine()
    {
        ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
        box->HandleTap();
        world.Step(kTypingStep);
        ASSERT_TRUE(box->lineComplete);
        box->HandleTap();
        world.Step();
    }
    // The label is shown again for each line, with its first character typed.
    bool Typing() const { return box->textLabel->GetGameObject()->GetActiveSelf() && !Text(box->textLabel).empty(); }
    bool Ended() const { return !root->GetActiveSelf() && !box->bubbleObject->GetActiveSelf(); }
    int EffectsBelowPicture() const
    {
        return box->pictureObject->CollectComponentsInChildren<DialogueEffect>(true)->Length();
    }

    // Every dialogue here ends within this many frames of its last tap.
    // Frames a typed character takes at the typing delay set here.
    static constexpr int32_t kTypingStep = 3;
    static constexpr int32_t kFrameCap = 5 * GameTestWorld::kFramesPerSecond;

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<GameObject> root;
    pravix::Ref<DialogueBox> box;
    pravix::Ref<DialogueScript> script;
};

TEST_F(DialoguePlaybackTest, ThreeLinesShowPicturesPortraitsAndEffectsAndTheSavedLanguageStays)
{
    GameObject* knight = New(Str("KNIGHT"));
    knight->AddComponent<ActorDefinition>();
    TeamMember* member = New(Str("Member"))->AddComponent<TeamMember>();
    member->actor = knight->GetComponent<ActorDefinition>();
    member->colour = TessalyEngine::Color(0.2f, 0.4f, 0.6f, 1);
    PlayerProfile::Instance()->roster->Clear();
    PlayerProfile::Instance()->roster->Add(member);

    Play("Three");
    world.Step();
    ASSERT_EQ(script->lineTexts->Count(), 3) << "the fourth key is missing";
    EXPECT_EQ((*script->backgroundNames)[2]->ToUTF8(), "") << "the none text";
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage());
    EXPECT_EQ(LanguageManager::Get(Str("dialogue0_Three_line1"), DialogueScriptText::DialogueTableName())->ToUTF8(),
              "Hello there");

    // Line 1: the picture, the member portrait in its colour, a looping effect that plays once.
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    EXPECT_FALSE(box->lineComplete);
    EXPECT_EQ(SpriteName(box->pictureObject), "dawn");
    EXPECT_EQ(SpriteName(box->portraitObject), DialogueScriptText::MemberPortraitSprite()->ToUTF8())
        << "knight matches KNIGHT";
    const TessalyEngine::Color shown = box->portraitObject->GetComponent<KiteSprite>()->GetColor();
    EXPECT_FLOAT_EQ(shown.b, member->GetDisplayColor().b);
    EXPECT_TRUE(box->frameObject->GetActiveSelf());
    ASSERT_EQ(EffectsBelowPicture(), 1);
    GameObject* spark = box->pictureObject->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(spark->GetName()->ToUTF8(), "Spark");
    EXPECT_FLOAT_EQ(spark->GetTransform()->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(spark->GetTransform()->GetPosition().y, 2.0f);
    box->HandleTap();
    world.Step(kTypingStep);
    EXPECT_EQ(Text(box->textLabel), "Hello there") << "a tap while typing completes the line";
    EXPECT_FALSE(box->advanceRequested);
    box->HandleTap();
    box->hold = true;

    // Line 2: the same picture clears the first effect; the hold keeps the portrait back.
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(EffectsBelowPicture(), 0);
    EXPECT_FALSE(box->portraitObject->GetActiveSelf()) << "held";
    box->hold = false;
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    EXPECT_TRUE(box->portraitObject->GetActiveSelf());
    EXPECT_EQ(SpriteName(box->portraitObject), DialogueScriptText::MemberPortraitSprite()->ToUTF8())
        << "an unknown kind keeps the sprite";
    EXPECT_EQ(EffectsBelowPicture(), 1);
    box->HandleTap();
    world.Step(kTypingStep);
    box->HandleTap();
    world.Step();

    // Line 3: no picture keeps the effect, no portrait.
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    EXPECT_EQ(EffectsBelowPicture(), 1);
    EXPECT_FALSE(box->portraitObject->GetActiveSelf());
    EXPECT_FALSE(box->frameObject->GetActiveSelf());
    box->HandleTap();
    world.Step(kTypingStep);
    box->HandleTap();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, kFrameCap));
    EXPECT_EQ(EffectsBelowPicture(), 0);
    EXPECT_FALSE(root->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageSettings::GetSavedLanguage());
}

// The columns are read in languages of their own; the player's comes back after each line. Lines the
// player's language lacks come in English, as every lookup falls back to it.
TEST_F(DialoguePlaybackTest, ThePlayersLanguageIsBackAfterTheColumnReads)
{
    TessalyEngine::PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("fr"));
    Play("Three");
    world.Step();
    ASSERT_EQ(script->lineTexts->Count(), 3);
    EXPECT_EQ((*script->lineTexts)[0]->ToUTF8(), "Bonjour");
    EXPECT_EQ((*script->lineTexts)[1]->ToUTF8(), "Go on");
    EXPECT_EQ((*script->backgroundNames)[0]->ToUTF8(), "dawn");
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageId::French);
    TessalyEngine::PlayerPrefs::DeleteKey(LanguageSettings::SavedLanguageKey());
}

TEST_F(DialoguePlaybackTest, TheFirstMissingKeyEndsTheDialogue)
{
    Play("Gap");
    world.Step();
    ASSERT_EQ(script->lineTexts->Count(), 1);
    EXPECT_EQ((*script->portraitKinds)[0]->ToUTF8(), "") << "the none text is empty";
    ReadLine();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, kFrameCap));
}

TEST_F(DialoguePlaybackTest, ABusyEffectHoldsThePictureChangeUntilItsSceneGoes)
{
    Play("Scene");
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    ASSERT_EQ(EffectsBelowPicture(), 1);
    DialogueEffect* effect = box->pictureObject->GetComponentInChildren<DialogueEffect>(true);
    EXPECT_EQ(box->effectTarget.Get(), effect->target.Get());
    EXPECT_TRUE(effect->busy) << "the scene started";
    box->HandleTap();
    world.Step(kTypingStep);
    // The scene waits for a tap it is not told of, so it stays busy.
    box->effectTarget = nullptr;
    box->HandleTap();
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(SpriteName(box->pictureObject), "") << "the busy effect holds the picture change";
    EXPECT_EQ(EffectsBelowPicture(), 1);

    // The scene goes mid-way: it lets go of the effect, and the dialogue goes on to its end.
    Object::Destroy(effect->target.Get());
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    EXPECT_EQ(SpriteName(box->pictureObject), "dusk");
    EXPECT_EQ(EffectsBelowPicture(), 0);
    box->HandleTap();
    world.Step(kTypingStep);
    box->HandleTap();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, kFrameCap));
}

// A member's portrait is tinted with the member's colour; a named portrait that follows it is drawn as it is.
TEST_F(DialoguePlaybackTest, ANamedPortraitAfterAMembersIsNotTintedWithTheMembersColour)
{
    GameObject* knight = New(Str("Knight"));
    TeamMember* member = New(Str("Member"))->AddComponent<TeamMember>();
    member->actor = knight->AddComponent<ActorDefinition>();
    member->colour = TessalyEngine::Color(0.8f, 0.1f, 0.1f, 1);
    PlayerProfile::Instance()->roster->Clear();
    PlayerProfile::Instance()->roster->Add(member);
    KiteSprite* portrait = box->portraitObject->GetComponent<KiteSprite>();

    Play("Pair");
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    EXPECT_FLOAT_EQ(portrait->GetColor().g, member->GetDisplayColor().g);
    ReadLine();
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    EXPECT_EQ(SpriteName(box->portraitObject), DialogueScriptText::NamedPortraitPrefix()->ToUTF8() + "elder");
    const TessalyEngine::Color shown = portrait->GetColor();
    EXPECT_FLOAT_EQ(shown.r, 1.0f);
    EXPECT_FLOAT_EQ(shown.g, 1.0f);
    EXPECT_FLOAT_EQ(shown.b, 1.0f);
    ReadLine();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, kFrameCap));
}

// A new effect's animation builds its frames as it starts, after its line began to play it: the wait for the
// whole animation counts the frames it has then, not the none it had when the effect was made.
TEST_F(DialoguePlaybackTest, AnEffectThatPlaysOnShowIsSeenToItsLastFrameBeforeTheLineTypes)
{
    Play("Flare");
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap));
    ASSERT_EQ(EffectsBelowPicture(), 1);
    GameObject* flare = box->pictureObject->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(SpriteName(flare), "flare_03");
    EXPECT_EQ(log.Count("ran past its frames"), 0);
    ReadLine();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, kFrameCap));
}

// The way into a battle passes through the dialogue's scene only for a stage whose dialogue has a first line.
TEST_F(DialoguePlaybackTest, AStageHasADialogueWhenItsFirstLineIsThere)
{
    const struct
    {
        const char* stage;
        bool has;
    } cases[] = {{"Three", true}, {"Gap", true}, {"Silent", false}};
    for (const auto& each : cases)
    {
        StageProgress::SetCurrentName(Str(each.stage));
        EXPECT_EQ(DialogueSceneFlow::CurrentStageHasDialogue(), each.has) << each.stage;
    }
}

TEST_F(DialoguePlaybackTest, TheDialoguesSceneGoesOnToItsNextSceneOnceTheDialogueHasEnded)
{
    StageProgress::SetCurrentName(Str("Gap"));
    SceneLoader::targetScene = nullptr;
    DialogueSceneFlow* flow = New(Str("Flow"))->AddComponent<DialogueSceneFlow>();
    flow->nextScene = Str("Battle");
    ASSERT_TRUE(world.StepUntil([&] { return Typing(); }, kFrameCap)) << "the flow starts the stage's dialogue";
    EXPECT_EQ(Text(box->textLabel).substr(0, 1), "A");
    box->HandleTap();
    world.Step(kTypingStep);
    world.Step(kFrameCap);
    EXPECT_EQ(SceneLoader::targetScene.Get(), nullptr) << "the line waits for its tap";
    box->HandleTap();
    ASSERT_TRUE(world.StepUntil([&] { return SceneLoader::targetScene.Get() != nullptr; }, kFrameCap));
    EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), "Battle");
}
} // namespace
} // namespace Game
