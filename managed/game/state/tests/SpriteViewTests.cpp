#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

std::string Utf8(pravix::String* text)
{
    return text == nullptr ? std::string() : text->ToUTF8();
}

// An atlas of the named sprites.
KiteAtlas* AtlasOf(const char* atlasName, std::initializer_list<const char*> sprites)
{
    auto* atlas = pravix::NewObject<GameObject>(Str(atlasName))->AddComponent<KiteAtlas>();
    for (const char* name : sprites)
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = Str(name);
        atlas->spriteList->Add(data);
    }
    return atlas;
}

// Runs the routine on the view and records the frame it ended on.
pravix::Routine Finish(SpriteView* view, pravix::Routine routine, GameTestWorld* world, int32_t* endFrame)
{
    co_yield view->StartCoroutine(routine.Get());
    *endFrame = world->FramesRun();
}

class SpriteViewTest : public ::testing::Test
{
protected:
    // A member of the "knight" look whose atlas holds four frames of each named animation.
    TeamMember* Member(int32_t id, bool withActor)
    {
        auto* atlas = pravix::NewObject<GameObject>(Str("KnightAtlas"))->AddComponent<KiteAtlas>();
        for (const char* animationName : {"rest", "breathe", "swing", "hit", "gather"})
            for (const char* frame : {"00", "01", "02", "03"})
            {
                auto* data = pravix::NewObject<KiteSpriteData>();
                data->name = Str((std::string("member-knight_") + animationName + "_" + frame).c_str());
                atlas->spriteList->Add(data);
            }
        auto* trait = pravix::NewObject<GameObject>(Str("Trait"))->AddComponent<TraitDefinition>();
        trait->atlas = atlas;
        trait->spritePrefix = Str("knight");
        trait->idleVariants = 2;
        auto* member = pravix::NewObject<GameObject>(Str("member"))->AddComponent<TeamMember>();
        member->id = id;
        member->colour = TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1);
        member->trait = trait;
        if (withActor)
            member->actor = pravix::NewObject<GameObject>(Str("Actor"))->AddComponent<ActorDefinition>();
        PlayerProfile::Instance()->roster->Add(member);
        return member;
    }

    SpriteView* View(TeamMember* member)
    {
        auto* view = pravix::NewObject<GameObject>(Str("Unit"))->AddComponent<SpriteView>();
        view->plainColour = TessalyEngine::Color(0.2f, 0.4f, 0.6f, 1);
        view->Bind(member);
        return view;
    }

    // Frames from the routine's start to its end, -1 when it outlasts the limit.
    int32_t FramesToFinish(SpriteView* view, pravix::Routine routine, int32_t limit)
    {
        int32_t endFrame = -1;
        const int32_t start = world.FramesRun();
        view->StartCoroutine(Finish(view, routine, &world, &endFrame).Get());
        for (int32_t i = 0; i < limit && endFrame < 0; i++)
            world.Step();
        return endFrame < 0 ? -1 : endFrame - start;
    }

    GameTestWorld world;
};

TEST_F(SpriteViewTest, ABareViewBoundToNoneMakesAHiddenBodyInThePlainColour)
{
    SpriteView* view = View(nullptr);
    ASSERT_NE(view->sprite.Get(), nullptr);
    EXPECT_EQ(Utf8(view->sprite->GetGameObject()->GetName()), "Body");
    EXPECT_EQ(view->sprite->GetTransform()->GetParent(), view->GetTransform());
    EXPECT_FALSE(view->sprite->GetEnabled());
    EXPECT_TRUE(TessalyEngine::Color::Equal(view->sprite->GetColor(), view->plainColour));
    EXPECT_EQ(view->spriteB.Get(), nullptr);
    EXPECT_EQ(view->rosterIndex, -1);
    EXPECT_TRUE(view->plainIdle);
}

TEST_F(SpriteViewTest, OnlyAMemberWithAnActorGetsTheOverlayOneDepthAbove)
{
    SpriteView* plain = View(Member(0, false));
    EXPECT_EQ(plain->spriteB.Get(), nullptr);
    plain->SetDepths(10);
    EXPECT_EQ(plain->sprite->GetDepth(), 10);
    EXPECT_EQ(plain->GetTopDepth(), 12);
    plain->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(plain->sprite->GetColor().a, 0.5f);

    SpriteView* layered = View(Member(1, true));
    ASSERT_NE(layered->spriteB.Get(), nullptr);
    layered->SetDepths(10);
    EXPECT_EQ(layered->spriteB->GetDepth(), 11);
    // Both in the member's display colour: two members of one colour, member 1 a shade lighter.
    EXPECT_NEAR(layered->spriteB->GetColor().r, 0.5f * 1.04f, 1e-5f);
    EXPECT_NEAR(layered->sprite->GetColor().r, 0.5f * 1.04f, 1e-5f);
}

TEST_F(SpriteViewTest, ABlinkTogglesTenTimesOverOneSecondAndEndsAsItBegan)
{
    SpriteView* view = View(Member(0, true));
    std::vector<bool> seen;
    int32_t endFrame = -1;
    view->StartCoroutine(Finish(view, view->MakeBlinkRoutine(), &world, &endFrame).Get());
    const int32_t start = world.FramesRun();
    bool last = view->sprite->GetEnabled();
    int32_t toggles = 0;
    while (endFrame < 0 && world.FramesRun() - start < 2 * GameTestWorld::kFramesPerSecond)
    {
        if (view->sprite->GetEnabled() != last)
        {
            toggles++;
            last = view->sprite->GetEnabled();
        }
        EXPECT_EQ(view->spriteB->GetEnabled(), view->sprite->GetEnabled());
        world.Step();
    }
    EXPECT_EQ(toggles, 9) << "the first toggle happens as the blink starts";
    // Ten waits of 0.1 s, each resuming on the first frame at or after its time.
    EXPECT_GE(endFrame - start, GameTestWorld::kFramesPerSecond);
    EXPECT_LE(endFrame - start, GameTestWorld::kFramesPerSecond + 10);
    EXPECT_TRUE(view->sprite->GetEnabled());
}

TEST_F(SpriteViewTest, TheIdleRestsAtEightFramesAndOtherAnimationsEndAsTheyLoop)
{
    SpriteView* view = View(Member(0, false));
    pravix::Routine idle = view->MakeEffectRoutine(Str("idle"), true, 10, true);
    EXPECT_FALSE(idle->MoveNext()) << "a looping animation's routine ends in its first step";
    EXPECT_EQ(Utf8(view->requestedAnimation), "idle");
    EXPECT_EQ(Utf8(view->currentAnimation), "rest");
    EXPECT_EQ(view->GetFramesPerSecond(), 8);
    EXPECT_EQ(view->animation->GetFrameCount(), 4);
    EXPECT_EQ(Utf8(view->sprite->GetSpriteName()), "member-knight_rest_00");

    // Four frames at 10 a second, then back to the looping idle.
    const int32_t frames = FramesToFinish(view, view->MakeEffectRoutine(Str("swing"), false, 10, true), 100);
    EXPECT_NEAR(frames, 4 * GameTestWorld::kFramesPerSecond / 10, 2);
    EXPECT_EQ(Utf8(view->currentAnimation), "rest");
    EXPECT_TRUE(view->animation->GetLoop());

    // The old name plays under its new one; a name the atlas lacks is logged and still started.
    FramesToFinish(view, view->MakeEffectRoutine(Str("hurt"), true, 10, false), 5);
    EXPECT_EQ(Utf8(view->currentAnimation), "hit");
    view->plainIdle = false;
    FramesToFinish(view, view->MakeEffectRoutine(Str("stand"), true, 10, false), 5);
    EXPECT_EQ(Utf8(view->currentAnimation), "breathe");
}

// A wait on an animation the atlas has no frames for ends, and the idle follows it.
TEST_F(SpriteViewTest, AnAnimationWithoutFramesThatDoesNotLoopEndsTheWaitOnIt)
{
    ExpectLoggedLine("No sprite  in atlas KnightAtlas");
    SpriteView* view = View(Member(0, false));
    int32_t endFrame = -1;
    view->StartCoroutine(
        Finish(view, view->MakeEffectRoutine(Str("vanish"), false, 10, true), &world, &endFrame).Get());
    ASSERT_TRUE(world.StepUntil([&] { return endFrame >= 0; }, 5));
    EXPECT_EQ(Utf8(view->currentAnimation.Get()), "rest");
}

// The walkers' guest: a member of no trait, drawn in the view's default atlas, has no idle variations to
// choose from and keeps breathing.
TEST_F(SpriteViewTest, AMemberWithoutATraitBreathesInTheDefaultAtlasWithoutVariations)
{
    auto* atlas = pravix::NewObject<GameObject>(Str("DefaultAtlas"))->AddComponent<KiteAtlas>();
    for (const char* frame : {"00", "01", "02", "03"})
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = Str((std::string("breathe_") + frame).c_str());
        atlas->spriteList->Add(data);
    }
    auto* guest = pravix::NewObject<GameObject>(Str("Guest"))->AddComponent<TeamMember>();
    guest->id = 99;
    auto* view = pravix::NewObject<GameObject>(Str("Unit"))->AddComponent<SpriteView>();
    view->defaultAtlas = atlas;
    view->plainIdle = false;
    view->Bind(guest);

    view->StartCoroutine(view->MakeEffectRoutine(Str("idle"), true, 10, true).Get());
    for (int32_t i = 0; i < 4 * GameTestWorld::kFramesPerSecond; i++)
        world.Step();
    EXPECT_EQ(Utf8(view->currentAnimation), "breathe");
    EXPECT_EQ(view->sprite->GetAtlas(), atlas);
}

TEST_F(SpriteViewTest, TheTransformTakesTheAlternateLookAfterItsWaitsAndPlaysTheLooksAtlas)
{
    TeamMember* member = Member(0, false);
    member->actorName = Str("Knight");
    SpriteView* view = View(member);
    view->lookAtlases = pravix::NewObject<SpriteView::AtlasList>();
    view->lookAtlases->Add(AtlasOf("LookAtlas", {"look00-unleash_00", "look00-idle_00"}));
    int32_t endFrame = -1;
    const int32_t start = world.FramesRun();
    view->StartCoroutine(Finish(view, view->MakeTransformRoutine(true), &world, &endFrame).Get());
    EXPECT_EQ(Utf8(view->requestedAnimation), "gather");
    EXPECT_EQ(view->GetFramesPerSecond(), 4);
    int32_t themedFrame = -1;
    int32_t fasterFrame = -1;
    while (endFrame < 0 && world.FramesRun() - start < 4 * GameTestWorld::kFramesPerSecond)
    {
        world.Step();
        if (fasterFrame < 0 && view->GetFramesPerSecond() == 12)
            fasterFrame = world.FramesRun() - start;
        if (themedFrame < 0 && view->altLook)
            themedFrame = world.FramesRun() - start;
    }
    const double second = GameTestWorld::kFramesPerSecond;
    EXPECT_NEAR(fasterFrame, 1.25 * second, 2);
    EXPECT_NEAR(themedFrame, 1.6 * second, 3);
    EXPECT_NEAR(endFrame - start, 2.6 * second, 4);
    EXPECT_EQ(view->sprite->GetAtlas(), (*view->lookAtlases)[0].Get());
    EXPECT_EQ(Utf8(view->currentAnimation), "idle") << "in the alternate look the idle stays itself";
    // The look's atlas holds only the look's shared frames, none of the member's own name: those are played.
    EXPECT_EQ(Utf8(view->animation->namePrefix), "look00-idle_");
}

TEST_F(SpriteViewTest, WaitsForAFrameThatNeverComesEndAtTheirTimeOut)
{
    SpriteView* view = View(Member(0, false));
    FramesToFinish(view, view->MakeEffectRoutine(Str("swing"), true, 10, false), 5);
    struct Case
    {
        const char* what;
        pravix::Routine routine;
        int32_t frames;
    };
    const int32_t second = GameTestWorld::kFramesPerSecond;
    for (Case c : {Case{"name", view->MakeNameWaitRoutine(Str("07")), 2 * second},
                   Case{"index", view->MakeTimedRoutine(9), 2 * second + 1},
                   Case{"last name", view->MakeAnimationRoutine(), 10 * second}})
    {
        view->SetFramesPerSecond(0);
        EXPECT_NEAR(FramesToFinish(view, c.routine, 12 * second), c.frames, 2) << c.what;
    }
    // A frame that does come ends the wait on it, the index wait one frame later.
    view->SetFramesPerSecond(10);
    EXPECT_LE(FramesToFinish(view, view->MakeNameWaitRoutine(Str("02")), 12 * second), second);
}

// A view on a unit of no member, named as its object is.
SpriteView* SpecialView(const char* objectName, KiteAtlas* atlas)
{
    auto* object = pravix::NewObject<GameObject>(Str(objectName));
    object->AddComponent<GridUnit>()->memberId = GridUnit::kMemberlessId;
    auto* view = object->AddComponent<SpriteView>();
    view->defaultAtlas = atlas;
    view->Bind(nullptr);
    return view;
}

TEST_F(SpriteViewTest, AUnitOfNoMemberPlaysItsOwnFramesByNameMarkAndLook)
{
    SpriteView* plain =
        SpecialView("Golem", AtlasOf("Units", {"special-Golem_swing_00", "marked-GolemMarked_swing_00"}));
    plain->StartCoroutine(plain->MakeEffectRoutine(Str("swing"), false, 10, false).Get());
    EXPECT_EQ(Utf8(plain->animation->namePrefix), "special-Golem_swing_");

    SpriteView* marked = SpecialView("GolemMarked", plain->defaultAtlas);
    marked->StartCoroutine(marked->MakeEffectRoutine(Str("swing"), false, 10, false).Get());
    EXPECT_EQ(Utf8(marked->animation->namePrefix), "marked-GolemMarked_swing_");

    // In its alternate look it plays its own prefix from the first look atlas, the plain part of the prefix
    // when the look's own frames are missing.
    SpriteView* themed = SpecialView("Golem", plain->defaultAtlas);
    themed->lookAtlases = pravix::NewObject<SpriteView::AtlasList>();
    themed->lookAtlases->Add(AtlasOf("Looks", {"golem_swing_00"}));
    themed->altLook = true;
    themed->namePrefix = Str("golem-alt_");
    themed->StartCoroutine(themed->MakeEffectRoutine(Str("swing"), false, 10, false).Get());
    EXPECT_EQ(themed->sprite->GetAtlas(), (*themed->lookAtlases)[0].Get());
    EXPECT_EQ(Utf8(themed->animation->namePrefix), "golem_swing_");
}

TEST_F(SpriteViewTest, TheDisplayNameIsReadInTheSavedLanguageByTheUnitsContentIndex)
{
    TessalyEngine::PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("fr"));
    LanguageManager::SetLanguage(LanguageId::English);
    SpriteView* view = SpecialView("Warden", nullptr);
    view->GetGameObject()->GetComponent<GridUnit>()->contentIndex = 4;
    EXPECT_EQ(Utf8(view->GetDisplayName()), "Gardien de pierre");
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageId::French) << "the saved language is current again";
}
} // namespace
} // namespace Game
