#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

// The scene's marker parent, then the spawner; the fixture's label folder holds "Damage", "Heal", a second
// "Damage" and a text that is no prefab.
class Spawner : public testing::Test
{
protected:
    Spawner()
    {
        for (const char* skipped : {"Label effect prefab skipped: Damage", "Label effect prefab skipped: Note"})
            ExpectLoggedLine(skipped);
        markerParent = pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        spawner = EffectSpawner::Instance();
    }

    GameObject* Marker() { return Spawn(EffectSpawner::MarkerName(), -1, false); }
    GameObject* Spawn(pravix::String* name, float lifetime, bool loop, int32_t frames = 3)
    {
        return spawner->SpawnFrameSequence(name, frames, 3, markerParent->GetTransform(), loop, 10, KitePivot::kCenter,
                                           0, 0, 0, lifetime);
    }
    static int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond); }

    GameTestWorld world;
    pravix::Ref<GameObject> markerParent;
    pravix::Ref<EffectSpawner> spawner;
};

TEST_F(Spawner, TheSetUpSkipsABadOrRepeatedLabelPrefabAndStillBuildsThePool)
{
    Object::DestroyImmediate(spawner->GetGameObject());
    LogCapture log;
    EffectSpawner* rebuilt = EffectSpawner::Instance();
    EXPECT_NE(spawner.Get(), rebuilt);
    EXPECT_EQ(2, rebuilt->labelPrefabs->Count());
    EXPECT_TRUE(rebuilt->labelPrefabs->ContainsKey(pravix::Str("Heal")));
    EXPECT_TRUE(log.Contains("Label effect prefab skipped: Damage"));
    EXPECT_TRUE(log.Contains("Label effect prefab skipped: Note"));
    ASSERT_EQ(EffectSpawner::kPoolSize, rebuilt->markerPool->Count());
    Transform* first = (*rebuilt->markerPool)[0];
    EXPECT_EQ(markerParent->GetTransform(), first->GetParent());
    EXPECT_FALSE(first->GetGameObject()->GetActiveSelf());
}

TEST_F(Spawner, MarkersComeOutFirstInFirstOutInactiveAndTheEmptyPoolSaysSo)
{
    std::vector<GameObject*> markers;
    for (int32_t i = 0; i < EffectSpawner::kPoolSize; i++)
        markers.push_back(Marker());
    EXPECT_EQ((*spawner->markerPool).Count(), 0);
    EXPECT_FALSE(markers[0]->GetActiveSelf());
    EXPECT_NE(markers[0], markers[1]);
    ExpectLoggedLine("The effect marker pool is empty");
    EXPECT_EQ(nullptr, Marker());
    // Returned twice, the first marker still enters the pool once.
    spawner->ReturnToPool(markers[5], 0.2f);
    spawner->ReturnToPool(markers[9], 0.2f);
    spawner->ReturnToPool(markers[5], 0.2f);
    world.Step(Frames(0.1f));
    EXPECT_EQ(nullptr, Marker()) << "before the delay";
    world.Step(Frames(0.2f));
    EXPECT_EQ(markers[5], Marker());
    EXPECT_EQ(markers[9], Marker());
    EXPECT_EQ(nullptr, Marker());
}

struct LifetimeCase
{
    const char* what;
    float lifetime;
    bool loop;
    int32_t frames;
    float aliveAt;
    float goneBy;
};

TEST_F(Spawner, TheLifetimeAndTheAnimationDecideWhenAnEffectGoes)
{
    // Three frames at 10 a second stop after 0.3 s; thirty after 3 s. A goneBy of 0 means never.
    const LifetimeCase cases[] = {
        {"-1 never destroys", -1, false, 3, 2, 0},
        {"a looping animation is never destroyed", 1, true, 3, 2, 0},
        {"0 destroys once the animation has stopped", 0, false, 3, 0.2f, 0.5f},
        {"1.0 destroys a second after the spawn, running or not", 1, false, 30, 0.9f, 1.1f},
    };
    for (const LifetimeCase& c : cases)
    {
        GameObject* effect = Spawn(pravix::Str("spark"), c.lifetime, c.loop, c.frames);
        world.Step(Frames(c.aliveAt));
        EXPECT_TRUE(Object::IsAlive(effect)) << c.what;
        if (c.goneBy > 0)
        {
            world.Step(Frames(c.goneBy - c.aliveAt));
            EXPECT_FALSE(Object::IsAlive(effect)) << c.what;
        }
        Object::DestroyImmediate(effect);
    }
}

TEST_F(Spawner, AnEffectAtAUnitSitsBesideItAtDepthZeroByTheAnchorTable)
{
    // Widgets snap their local position to whole pixels: a hundred to the world unit here, as under a root.
    GameObject* holder = pravix::NewObject<GameObject>(pravix::Str("Units"));
    holder->GetTransform()->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    GameObject* object = pravix::NewObject<GameObject>(pravix::Str("Unit"));
    object->GetTransform()->SetParent(holder->GetTransform());
    object->GetTransform()->SetPosition(Vector3(3, 4, 7));
    GridUnit* unit = object->AddComponent<GridUnit>();
    GameObject* body = pravix::NewObject<GameObject>(pravix::Str("Body"));
    body->GetTransform()->SetParent(object->GetTransform());
    body->AddComponent<KiteSprite>()->SetDepth(5);

    struct
    {
        EffectAnchor anchor;
        int32_t depth;
        Vector3 position;
    } const cases[] = {
        {EffectAnchor::kJustAbove, 6, {3, 4.03f, 0}},    {EffectAnchor::kUnderUnits, 2, {3, 4.01f, 0}},
        {EffectAnchor::kCentre, 6, {3, 4, 0}},           {EffectAnchor::kHigh, 6, {3, 4.1f, 0}},
        {EffectAnchor::kHighLeft, 6, {2.99f, 4.07f, 0}},
    };
    for (const auto& c : cases)
    {
        GameObject* effect =
            spawner->SpawnAtTarget(pravix::Str("slash"), c.anchor, unit, false, 10, KitePivot::kCenter, nullptr, -1);
        const int32_t anchor = static_cast<int32_t>(c.anchor);
        EXPECT_EQ(holder->GetTransform(), effect->GetTransform()->GetParent()) << anchor;
        EXPECT_EQ(c.depth, effect->GetComponent<KiteSprite>()->GetDepth()) << anchor;
        const Vector3 at = effect->GetTransform()->GetPosition();
        EXPECT_TRUE(Vector3::Equal(c.position, at)) << anchor << ": " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_EQ("fx_slash_00", effect->GetComponent<KiteSprite>()->GetSpriteName()->ToUTF8()) << anchor;
    }
    const int32_t children = holder->GetTransform()->GetChildCount();
    EXPECT_THROW(spawner->SpawnAtTarget(pravix::Str("slash"), static_cast<EffectAnchor>(5), unit, false, 10,
                                        KitePivot::kCenter, nullptr, -1),
                 pravix::ArgumentOutOfRangeException*);
    EXPECT_EQ(children, holder->GetTransform()->GetChildCount());
}

TEST_F(Spawner, AFrameSequenceNamesItsFramesFromZero)
{
    KiteSpriteAnimation* nine = Spawn(pravix::Str("burst"), -1, false, 9)->GetComponent<KiteSpriteAnimation>();
    ASSERT_EQ(9, nine->GetFrameCount());
    EXPECT_EQ("fx_burst_00", (*nine->spriteNames)[0]->ToUTF8());
    EXPECT_EQ("fx_burst_08", (*nine->spriteNames)[8]->ToUTF8());
    world.Step();
    EXPECT_EQ(9, nine->GetFrameCount()) << "the animation keeps the given frames";
    GameObject* none = Spawn(pravix::Str("burst"), -1, false, 0);
    EXPECT_EQ(0, none->GetComponent<KiteSpriteAnimation>()->GetFrameCount());
}

TEST_F(Spawner, AStillEffectDropsItsAnimation)
{
    GameObject* still = spawner->SpawnSpriteEffect(pravix::Str("dot"), 4, markerParent->GetTransform(), false, 10,
                                                   KitePivot::kCenter, nullptr, 1, 2, 3, 0, false);
    EXPECT_EQ("fx_dot", still->GetComponent<KiteSprite>()->GetSpriteName()->ToUTF8());
    world.Step(Frames(1));
    EXPECT_EQ(nullptr, still->GetComponent<KiteSpriteAnimation>());
    EXPECT_TRUE(Object::IsAlive(still));
}

TEST_F(Spawner, ALabelShowsItsTextAndStaysForLifetimeZero)
{
    GameObject* kept = spawner->SpawnLabelEffect(pravix::Str("Damage"), pravix::Str("12"), 7, nullptr, 0, 0, 0, 0);
    GameObject* brief = spawner->SpawnLabelEffect(pravix::Str("Heal"), pravix::Str("3"), 7, nullptr, 0, 0, 0, 1);
    UILabel* label = kept->GetComponent<UILabel>();
    EXPECT_EQ("12", label->GetText()->ToUTF8());
    EXPECT_EQ(7, label->GetDepth());
    EXPECT_EQ(EffectSpawner::kLabelFontSize, label->GetFontSize());
    world.Step(Frames(1.1f));
    EXPECT_TRUE(Object::IsAlive(kept));
    EXPECT_FALSE(Object::IsAlive(brief));
    EXPECT_THROW(spawner->SpawnLabelEffect(pravix::Str("Missing"), pravix::Str("1"), 7, nullptr, 0, 0, 0, 0),
                 pravix::KeyNotFoundException*);
}

TEST_F(Spawner, AnEffectPlaysTheFramesGivenElseItsStemsSpritesInNameOrder)
{
    // The prefab's sprite gets an atlas whose sprites are listed out of order, with a longer name and an
    // unrelated one that share the start of the stem.
    auto* atlas = pravix::NewObject<GameObject>(pravix::Str("Atlas"))->AddComponent<KiteAtlas>();
    for (const char* name : {"fx_spark_02", "fx_sparkle_00", "fx_spark_00", "fx_other_00", "fx_spark_01"})
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = pravix::Str(name);
        atlas->spriteList->Add(data);
    }
    auto* prefab = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(EffectSpawner::SpriteEffectPath()));
    prefab->GetComponent<KiteSprite>()->SetAtlas(atlas);
    auto frames = [](GameObject* effect)
    {
        std::vector<std::string> names;
        EffectSpawner::NameList* list = effect->GetComponent<KiteSpriteAnimation>()->spriteNames;
        for (int32_t i = 0; i < list->Count(); i++)
            names.push_back((*list)[i]->ToUTF8());
        return names;
    };
    GameObject* fromStem = spawner->SpawnSpriteEffect(pravix::Str("spark"), 3, markerParent->GetTransform(), true, 10,
                                                      KitePivot::kCenter, nullptr, 0, 0, 0, -1, true);
    EXPECT_EQ((std::vector<std::string>{"fx_spark_00", "fx_spark_01", "fx_spark_02"}), frames(fromStem));
    auto* given = pravix::NewObject<EffectSpawner::NameList>();
    given->Add(pravix::Str("fx_spark_02"));
    given->Add(pravix::Str("fx_other_00"));
    GameObject* listed = spawner->SpawnSpriteEffect(pravix::Str("spark"), 3, markerParent->GetTransform(), true, 10,
                                                    KitePivot::kCenter, given, 0, 0, 0, -1, true);
    world.Step(2);
    EXPECT_EQ((std::vector<std::string>{"fx_spark_02", "fx_other_00"}), frames(listed));
    prefab->GetComponent<KiteSprite>()->SetAtlas(nullptr);
}

TEST_F(Spawner, AnAnchorBelowTheTableIsRefusedAndAnEffectWithoutAParentIsSaidAndStillMade)
{
    GridUnit* unit = pravix::NewObject<GameObject>(pravix::Str("Unit"))->AddComponent<GridUnit>();
    EXPECT_THROW(spawner->SpawnAtTarget(pravix::Str("slash"), static_cast<EffectAnchor>(-1), unit, false, 10,
                                        KitePivot::kCenter, nullptr, -1),
                 pravix::ArgumentOutOfRangeException*);
    LogCapture log;
    GameObject* loose = spawner->SpawnSpriteEffect(pravix::Str("slash"), 3, nullptr, false, 10, KitePivot::kCenter,
                                                   nullptr, 1, 2, 0, 2.5f, true);
    EXPECT_TRUE(log.Contains("Effect spawned without a parent"));
    EXPECT_EQ(nullptr, loose->GetTransform()->GetParent());
    // A lifetime of 2.5 s ends it then, its frameless animation long stopped or not.
    world.Step(Frames(2.5f) - 2);
    EXPECT_TRUE(Object::IsAlive(loose));
    world.Step(3);
    EXPECT_FALSE(Object::IsAlive(loose));
}

TEST_F(Spawner, AfterASceneChangeTheGetterBuildsANewSpawnerWithAFullPool)
{
    Marker();
    Marker();
    world.LoadScene("Start");
    pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
    EffectSpawner* fresh = EffectSpawner::Instance();
    EXPECT_NE(spawner.Get(), fresh);
    EXPECT_EQ(EffectSpawner::kPoolSize, fresh->markerPool->Count());
}
} // namespace
} // namespace Game
