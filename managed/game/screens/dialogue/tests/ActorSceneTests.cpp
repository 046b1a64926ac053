#include <gtest/gtest.h>

#include <string>

#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/dialogue/ActorScene.h"
#include "managed/game/screens/dialogue/ActorScenePlain.h"
#include "managed/game/screens/dialogue/ActorSceneTurning.h"
#include "managed/game/screens/dialogue/ActorSceneWithProp.h"
#include "managed/game/screens/dialogue/DialogueEffect.h"
#include "managed/game/screens/dialogue/tests/DialogueTestScene.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
namespace
{
using namespace DialogueTestScene;
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

constexpr const char* kActorNames[] = {"Knight", "Scout", "Tinker", "Sage"};

// An effect on the box's picture with a scene inside it, four actors and their points along x.
class ActorSceneTest : public ::testing::Test
{
protected:
    ActorSceneTest()
    {
        DialogueBox::instance = nullptr;
        root = MakeTree();
        box = New(Str("Box"))->AddComponent<DialogueBox>();
        PlayerProfile::Instance()->roster->Clear();
        world.Step();
    }

    template <class Scene> Scene* MakeScene()
    {
        GameObject* holder = New(Str("Effect"), box->pictureObject);
        effect = holder->AddComponent<DialogueEffect>();
        GameObject* sceneObject = New(Str("Scene"), holder);
        sceneObject->SetActive(false);
        Scene* scene = sceneObject->AddComponent<Scene>();
        for (int32_t i = 0; i < 4; i++)
        {
            GameObject* actor = New(Str(kActorNames[i]), sceneObject);
            actor->AddComponent<KiteSprite>();
            actor->AddComponent<KiteSpriteAnimation>();
            scene->actors->Add(actor);
            scene->startPoints->Add(Point(i, -10.0f));
            scene->standPoints->Add(Point(i, 0.0f));
            scene->exitPoints->Add(Point(i, 10.0f));
        }
        sceneObject->SetActive(true);
        return scene;
    }
    TessalyEngine::Transform* Point(int32_t i, float y)
    {
        GameObject* point = New(Str("Point"));
        point->GetTransform()->SetPosition(Vector3(static_cast<float>(i), y, 0));
        return point->GetTransform();
    }
    static std::string Prefix(GameObject* actor)
    {
        pravix::String* prefix = actor->GetComponent<KiteSpriteAnimation>()->GetNamePrefix();
        return prefix != nullptr ? prefix->ToUTF8() : std::string();
    }
    static float Turn(GameObject* actor) { return actor->GetTransform()->GetEulerAngles().y; }
    void Tap(int32_t taps = 1)
    {
        for (int32_t i = 0; i < taps; i++)
        {
            effect->clicked = true;
            world.Step(2);
        }
    }
    void Seconds(float seconds) { world.Step(static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond)); }

    GameTestWorld world;
    pravix::Ref<GameObject> root;
    pravix::Ref<DialogueBox> box;
    pravix::Ref<DialogueEffect> effect;
};

TEST_F(ActorSceneTest, ATapBeforeTheWaitPassesItAtOnceAndTheMemberTintSwapsGreenAndBlue)
{
    GameObject* knightDefinition = New(Str("knight"));
    TeamMember* member = New(Str("Member"))->AddComponent<TeamMember>();
    member->actor = knightDefinition->AddComponent<ActorDefinition>();
    member->colour = Color(0.2f, 0.4f, 0.6f, 1);
    PlayerProfile::Instance()->roster->Add(member);
    const Color display = member->GetDisplayColor();

    ActorScenePlain* scene = MakeScene<ActorScenePlain>();
    effect->clicked = true;
    scene->StartScene();
    world.Step();
    EXPECT_TRUE(effect->busy);
    EXPECT_FALSE(effect->clicked) << "the early tap was consumed";
    EXPECT_EQ(scene->spawned->Count(), 4);
    GameObject* knight = (*scene->actors)[0].Get();
    Seconds(0.5f);
    const Color placed = knight->GetComponent<KiteSprite>()->GetColor();
    EXPECT_NEAR(placed.r, display.r, 1e-4f);
    EXPECT_NEAR(placed.g, display.b, 1e-4f);
    EXPECT_NEAR(placed.b, display.g, 1e-4f);
    EXPECT_NEAR(placed.a, 1.0f, 1e-4f);

    Seconds(2.0f);
    Tap(3);
    ASSERT_TRUE(world.StepUntil([&] { return !effect->busy; }, 2 * GameTestWorld::kFramesPerSecond));
    Seconds(1.5f);
    const Color faded = knight->GetComponent<KiteSprite>()->GetColor();
    EXPECT_NEAR(faded.g, display.b, 1e-4f);
    EXPECT_NEAR(faded.b, display.g, 1e-4f);
    EXPECT_NEAR(faded.a, 0.0f, 1e-4f);
}

TEST_F(ActorSceneTest, TheTurningActorFacesAboutOnArrivalAndTheOthersTurnBeforeLeaving)
{
    ActorSceneTurning* scene = MakeScene<ActorSceneTurning>();
    scene->StartScene();
    Tap();
    GameObject* scout = (*scene->actors)[1].Get();
    GameObject* knight = (*scene->actors)[0].Get();
    Seconds(1.0f);
    EXPECT_EQ(Prefix(scout), ActorSceneText::WalkPrefix()->ToUTF8());
    EXPECT_NEAR(Turn(scout), 0.0f, 1e-3f);
    Seconds(0.7f);
    EXPECT_NEAR(Turn(scout), 180.0f, 1e-3f);
    EXPECT_EQ(Prefix(scout), "actor_scout_idle_");
    EXPECT_NEAR(Turn(knight), 0.0f, 1e-3f);
    Tap(4);
    EXPECT_NEAR(Turn(knight), 180.0f, 1e-3f) << "turned before walking out";
    EXPECT_NEAR(Turn(scout), 180.0f, 1e-3f);
    ASSERT_TRUE(world.StepUntil([&] { return !effect->busy; }, GameTestWorld::kFramesPerSecond));
}

TEST_F(ActorSceneTest, ThePropSceneWalksItsActorsInOverStaggeredTimesAndHoldsTheBoxWhileOneActs)
{
    ActorSceneWithProp* scene = MakeScene<ActorSceneWithProp>();
    GameObject* propObject = New(Str("Prop"));
    propObject->AddComponent<KiteSprite>();
    propObject->AddComponent<KiteSpriteAnimation>();
    scene->prop = propObject;
    scene->spotA = Point(5, 5);
    scene->spotB = Point(6, 5);
    scene->StartScene();
    world.Step();
    // Actor i arrives after 2.0 + 0.2 i seconds: at 2.1 s only the first idles, at 2.5 s all but the last.
    Seconds(2.1f);
    const std::string walking = ActorSceneText::WalkPrefix()->ToUTF8();
    std::string shown;
    for (int32_t i = 0; i < 4; i++)
        shown += Prefix((*scene->actors)[i]) == walking ? "w" : "i";
    EXPECT_EQ(shown, "iwww");
    Seconds(0.4f);
    shown.clear();
    for (int32_t i = 0; i < 4; i++)
        shown += Prefix((*scene->actors)[i]) == walking ? "w" : "i";
    EXPECT_EQ(shown, "iiiw");

    Tap(3);
    EXPECT_TRUE(box->hold) << "the tinker steps forward";
    Seconds(1.8f);
    EXPECT_FALSE(box->hold);
    Tap(2);
    EXPECT_TRUE(box->hold);
    // The scene goes while it holds the box: the hold and the busy flag go with it.
    TessalyEngine::Object::Destroy(scene->GetGameObject());
    world.Step();
    EXPECT_FALSE(box->hold);
    EXPECT_FALSE(effect->busy);
}
} // namespace
} // namespace Game
