#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// An opposing unit of 8 of 10 health and defence 3 under the pointer, on the HUD of the party's phase.
class TargetPanel : public testing::Test, public HudFixture
{
protected:
    TargetPanel()
    {
        hub->inputLocked = false;
        hub->introRunning = false;
        GameObject* object = New("Raider");
        resolver = object->AddComponent<ActionResolver>();
        resolver->maxHealth = 10;
        resolver->health = 8;
        resolver->defence = 3;
        resolver->group = 1;
        unit = object->AddComponent<GridUnit>();
        unit->attackValue = 2;
        unit->attackValueB = 5;
        unit->contentIndex = 7;
        unit->view = New("View", object)->AddComponent<SpriteView>();
        LoadEnglishTextTables();
        world.Step();
        feed->hudShown = true;
        feed->SetInspectedUnit(unit);
    }
    float Alpha() { return info->fadeWidget->GetAlpha(); }
    UnitEffectBase* AddEffect(const char* id, int32_t turns = 2)
    {
        UnitEffectBase* effect = unit->GetGameObject()->AddComponent<UnitEffectBase>();
        // Started first, so that the id it is given at its start makes way for the case's.
        world.Step();
        effect->effectId = pravix::Str(id);
        effect->turnsLeft = turns;
        return effect;
    }

    pravix::Ref<ActionResolver> resolver;
    pravix::Ref<GridUnit> unit;
};

TEST_F(TargetPanel, AShownUnitPreviewsThePendingDamageBeyondItsDefence)
{
    for (int32_t pending : {2, 7})
    {
        hub->preparedAmount = pending;
        world.Step(Frames(1));
        EXPECT_FLOAT_EQ(1, Alpha());
        EXPECT_NEAR(0.8f, info->healthFill->GetFillAmount(), 1e-3);
        // 2 is below the defence of 3: no loss; 7 takes 4 of the 8 left.
        EXPECT_NEAR(pending == 2 ? 0.8f : 0.4f, info->previewFill->GetFillAmount(), 1e-3) << pending;
    }
    EXPECT_EQ("8/10", info->healthLabel->GetText()->ToUTF8());
    EXPECT_EQ("2-5", info->powerLabel->GetText()->ToUTF8());
    EXPECT_EQ("Ridge Raider", info->nameLabel->GetText()->ToUTF8()) << "the view's localised name";
}

// A foe shows its own resting frame; a member, whose unit prefab all members share, its actor's picture in the
// member's colour.
TEST_F(TargetPanel, ThePortraitShowsWhoseUnitItIs)
{
    KiteAtlas* atlas = New("Sheet")->AddComponent<KiteAtlas>();
    unit->view->defaultAtlas = atlas;
    world.Step(Frames(1));
    EXPECT_EQ("unit-Raider_rest_00", info->portrait->GetSpriteName()->ToUTF8());
    EXPECT_EQ(atlas, info->portrait->GetAtlas());

    GameObject* object = New("Member");
    TeamMember* member = object->AddComponent<TeamMember>();
    member->trait = object->AddComponent<TraitDefinition>();
    member->actor = object->AddComponent<ActorDefinition>();
    member->actor->stats = pravix::NewObject<StatBlock>();
    member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    member->actor->atlas = atlas;
    member->actor->spriteName = pravix::Str("warden");
    member->SetColor(0.8f, 0.3f, 0.1f, 1);
    unit->member = member;
    world.Step(Frames(1));
    EXPECT_EQ("look00-warden_rest_00", info->portrait->GetSpriteName()->ToUTF8());
    EXPECT_EQ(atlas, info->portrait->GetAtlas());
    EXPECT_FLOAT_EQ(0.3f, info->portrait->GetColor().g);
}

// A strike of 7 through the unit's resolver, its defence of 3 taken off, leaves 4 of 10: the panel reads what
// the resolver holds, its bar easing onto it.
TEST_F(TargetPanel, AfterAStrikeThePanelReadsTheHealthTheStrikeLeft)
{
    world.Step(Frames(1));
    bool done = false;
    auto strike = [](ActionResolver* target, bool* finished) -> pravix::Routine
    {
        co_yield target->StartCoroutine(
            target->Run(pravix::New<ActionPayload>(7, nullptr, false, nullptr), false, true, false).Get());
        *finished = true;
    };
    resolver->StartCoroutine(strike(resolver, &done).Get());
    ASSERT_TRUE(world.StepUntil([&] { return done; }, Frames(3)));
    world.Step(Frames(1));
    ASSERT_EQ(4, resolver->health);
    EXPECT_EQ(std::to_string(resolver->health) + "/" + std::to_string(resolver->maxHealth),
              info->healthLabel->GetText()->ToUTF8());
    EXPECT_NEAR(0.4f, info->healthFill->GetFillAmount(), 1e-3);
}

// The party's strike lets the inspected target go as it is chosen, and a fallen unit is no longer shown: either
// way the fading panel still reads the health its target was left with, never the health before the strike.
TEST_F(TargetPanel, AFadingPanelReadsTheHealthItsTargetWasLeftWith)
{
    struct Case
    {
        int32_t healthLeft;
        bool targetCleared;
        const char* label;
    } cases[] = {{0, false, "fallen, still inspected"}, {0, true, "fallen"}, {4, true, "left at 4"}};
    for (const Case& c : cases)
    {
        resolver->health = 8;
        feed->SetInspectedUnit(unit);
        world.Step(Frames(1));
        ASSERT_EQ("8/10", info->healthLabel->GetText()->ToUTF8());
        if (c.targetCleared)
            feed->SetInspectedUnit(nullptr);
        resolver->health = c.healthLeft;
        world.Step(Frames(1));
        ASSERT_GT(Alpha(), 0) << c.label << ": still fading";
        EXPECT_EQ(std::to_string(c.healthLeft) + "/10", info->healthLabel->GetText()->ToUTF8()) << c.label;
        const float fill = static_cast<float>(c.healthLeft) / 10;
        EXPECT_NEAR(fill, info->healthFill->GetFillAmount(), 1e-3) << c.label;
        EXPECT_NEAR(fill, info->previewFill->GetFillAmount(), 1e-3) << c.label;
    }
}

TEST_F(TargetPanel, ThePanelFadesForAFallenUnitTheOtherSidesPhaseBetweenWavesOrAHiddenHud)
{
    const char* reasons[] = {"no health", "the other side's phase", "between waves", "hidden HUD", "no target"};
    for (const char* reason : reasons)
    {
        resolver->health = 8;
        hub->inputLocked = false;
        hub->introRunning = false;
        feed->hudShown = true;
        feed->SetInspectedUnit(unit);
        world.Step(2);
        ASSERT_FLOAT_EQ(1, Alpha()) << reason;
        const std::string why = reason;
        if (why == "no health")
            resolver->health = 0;
        else if (why == "the other side's phase")
            hub->inputLocked = true;
        else if (why == "between waves")
            hub->introRunning = true;
        else if (why == "hidden HUD")
            feed->hudShown = false;
        else
            feed->SetInspectedUnit(nullptr);
        world.Step(Frames(0.5f) - 1);
        EXPECT_FLOAT_EQ(1, Alpha()) << reason << ": opaque for 0.5 s";
        world.Step(Frames(0.5f));
        EXPECT_NEAR(0.5f, Alpha(), 0.03f) << reason;
        world.Step(Frames(0.5f) + 1);
        EXPECT_NEAR(0, Alpha(), 1e-4) << reason << ": gone 1 s later";
    }
}

TEST_F(TargetPanel, EffectIconsLayOutFivePerRowAndFollowTheUnitsEffects)
{
    const char* ids[] = {"a", "b", "c", "d", "e", "f"};
    std::vector<pravix::Ref<UnitEffectBase>> effects;
    for (const char* id : ids)
        effects.emplace_back(AddEffect(id));
    AddEffect("");
    world.Step(Frames(0.6f));
    ASSERT_EQ(6, info->iconsByKey->Count()) << "the effect without an id never gets an icon";
    std::vector<float> ys;
    info->iconsByKey->ForEach([&](const pravix::Ref<pravix::String>&, const pravix::Ref<GameObject>& icon)
                              { ys.push_back(icon->GetTransform()->GetLocalPosition().y); });
    EXPECT_EQ(5, std::count(ys.begin(), ys.end(), 0.0f));
    EXPECT_EQ(1, std::count(ys.begin(), ys.end(), 8.0f));
    GameObject* icon = info->iconsByKey->Get(pravix::Str("a"));
    EXPECT_EQ("2", icon->GetComponentInChildren<UILabel>()->GetText()->ToUTF8());

    TessalyEngine::Object::DestroyImmediate(effects[0]);
    world.Step(Frames(0.6f));
    EXPECT_EQ(5, info->iconsByKey->Count());
    EXPECT_FALSE(info->iconsByKey->ContainsKey(pravix::Str("a")));

    // However often it refreshes, one icon routine runs.
    world.Step(Frames(3));
    int32_t routines = 0;
    for (const std::string& waiting : GameTestWorld::WaitingCoroutines())
        routines += waiting.find("MakeIconRoutine") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, routines);
}

TEST_F(TargetPanel, TheColliderFollowsTheTimerAndATimerAtTheThresholdLeavesItAsItIs)
{
    auto* collider = info->GetGameObject()->GetComponent<TessalyEngine::Collider>();
    // The collider follows the timer of the frame before.
    world.Step(2);
    EXPECT_TRUE(collider->GetEnabled());
    feed->SetInspectedUnit(nullptr);
    info->timer = 0.5f;
    world.Step();
    EXPECT_FALSE(collider->GetEnabled());
    for (bool enabled : {false, true})
    {
        collider->SetEnabled(enabled);
        info->timer = info->colliderThreshold;
        world.Step();
        EXPECT_EQ(enabled, collider->GetEnabled());
    }
}
} // namespace
} // namespace Game
