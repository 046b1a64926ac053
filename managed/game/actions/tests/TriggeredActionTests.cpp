#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Time.h"
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/actions/tests/ActionBoardFixture.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
// A reaction the tests watch: counts its starts, then gives its raise back at its own release step after
// `frames` frames and goes on for two more, throws instead, or waits until it is stopped.
class WatchedReaction : public TriggeredActionBase
{
    PRAVIX_OBJECT(WatchedReaction, TriggeredActionBase)
public:
    enum class Ending
    {
        kReleasesEarly,
        kThrows,
        kWaitsForever,
    };
    WatchedReaction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord*) override
    {
        starts++;
        for (int32_t i = 0; i < frames || ending == Ending::kWaitsForever; i++)
            co_yield nullptr;
        if (ending == Ending::kThrows)
            pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("reaction failed")));
        ReleaseReaction();
        co_yield nullptr;
        co_yield nullptr;
    }

    Ending ending = Ending::kReleasesEarly;
    int32_t frames = 3;
    int32_t starts = 0;
};
} // namespace Game

GAME_CLASS(WatchedReaction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;

class TriggeredActions : public ActionBase
{
protected:
    template <class Reaction> Reaction* Listening(std::initializer_list<int32_t> kinds)
    {
        Reaction* reaction = Use<Reaction>();
        reaction->equipped = true;
        reaction->triggerKinds = pravix::Array<int32_t>::New(static_cast<int32_t>(kinds.size()));
        int32_t i = 0;
        for (int32_t kind : kinds)
            (*reaction->triggerKinds)[i++] = kind;
        reaction->RefreshTriggers();
        return reaction;
    }

    // A poster as the resolver is one: the snapshot, the event, the bounded wait, and the frame it went on.
    pravix::Routine Poster(int32_t events)
    {
        const int32_t snapshot = actor->pendingReactions;
        for (int32_t i = 0; i < events; i++)
            pravix::NewObject<GameEvtUnitMoved>(actor, 2);
        co_yield ActionResolver::MakeReactionWaitRoutine(actor, snapshot, "a walk");
        resumedFrame = TessalyEngine::Time::GetFrameCount();
    }

    // Posts, runs `midway` after two frames, and steps (well short of the wait's bound) until the poster
    // goes on; the frame the count came back in must be the one it went on in, or the one before.
    void Handshake(int32_t events, const std::function<void()>& midway, const char* what)
    {
        actor->pendingReactions = 2;
        resumedFrame = -1;
        int32_t releasedFrame = -1;
        auto watch = [&]
        {
            if (releasedFrame < 0 && actor->pendingReactions == 2)
                releasedFrame = TessalyEngine::Time::GetFrameCount();
            return resumedFrame >= 0;
        };
        hub->StartCoroutine(Poster(events).Get());
        watch();
        for (int32_t frame = 0; frame < 2; frame++)
        {
            world.Step();
            watch();
        }
        if (midway)
            midway();
        ASSERT_TRUE(world.StepUntil(watch, 60)) << what;
        EXPECT_EQ(2, actor->pendingReactions) << what;
        EXPECT_GE(resumedFrame, releasedFrame) << what;
        EXPECT_LE(resumedFrame, releasedFrame + 1) << what;
        world.Step(5);
        EXPECT_EQ(2, actor->pendingReactions) << what << ", after";
    }

    int32_t resumedFrame = -1;
};

// Kinds 6 and 4 listen to the action's start once; kind 6 to the engagement too; a kind past 12 to nothing.
// Unlearned or locked, the action stops listening to all of them.
TEST_F(TriggeredActions, TriggerKindsSubscribeOnceWhileLearnedAndUnlocked)
{
    WatchedReaction* reaction = Listening<WatchedReaction>({6, 4, 13});
    pravix::NewObject<GameEvtActionBegin>(actor);
    EXPECT_EQ(1, reaction->starts);
    pravix::NewObject<GameEvtUnitEngaged>(actor);
    EXPECT_EQ(2, reaction->starts);
    world.Step(10);
    EXPECT_EQ(0, actor->pendingReactions);

    struct Case
    {
        const char* what;
        bool equipped;
        int32_t unlockLevel;
    };
    for (const Case& c : {Case{"unlearned", false, 0}, Case{"locked", true, StageProgress::GetCurrentIndex() + 1}})
    {
        reaction->equipped = true;
        reaction->unlockLevel = 0;
        reaction->RefreshTriggers();
        reaction->equipped = c.equipped;
        reaction->unlockLevel = c.unlockLevel;
        reaction->RefreshTriggers();
        const int32_t before = reaction->starts;
        pravix::NewObject<GameEvtActionBegin>(actor);
        pravix::NewObject<GameEvtUnitEngaged>(actor);
        EXPECT_EQ(before, reaction->starts) << c.what;
        EXPECT_EQ(0, actor->pendingReactions) << c.what;
    }

    reaction->triggerKinds = nullptr;
    EXPECT_THROW(reaction->RefreshTriggers(), pravix::NullReferenceException*);
}

// A member's action is a copy, enabled as it is made and learned only after: it listens from its first frame on.
TEST_F(TriggeredActions, ACopyLearnedAfterItWasEnabledListensFromItsStart)
{
    WatchedReaction* reaction = Use<WatchedReaction>();
    reaction->triggerKinds = pravix::Array<int32_t>::New(1);
    (*reaction->triggerKinds)[0] = TriggeredActionBase::kOnActionBegin;
    reaction->equipped = true;
    pravix::NewObject<GameEvtActionBegin>(actor);
    EXPECT_EQ(0, reaction->starts);
    world.Step(1);
    pravix::NewObject<GameEvtActionBegin>(actor);
    EXPECT_EQ(1, reaction->starts);
}

// Each of the twelve events about the owner starts the routine with its record; about another unit, none
// does, and the cooldown stays.
TEST_F(TriggeredActions, EveryHandlerStartsOnlyForItsOwner)
{
    WatchedReaction* reaction = Listening<WatchedReaction>({0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12});
    reaction->frames = 0;
    reaction->cooldown = 0;
    reaction->cooldownTurns = 0;
    GridUnit* other = UnitAt(6, 4);
    auto post = [&](GridUnit* unit) -> std::vector<pravix::Object*>
    {
        return {
            pravix::NewObject<GameEvtUnitStateOn>(unit),      pravix::NewObject<GameEvtActionValues>(unit, 1.0f, 2.0f),
            pravix::NewObject<GameEvtResolveExcess>(unit, 3), pravix::NewObject<GameEvtUnitFlagSet>(unit),
            pravix::NewObject<GameEvtActionBegin>(unit),      pravix::NewObject<GameEvtUnitEngaged>(unit),
            pravix::NewObject<GameEvtActionItem>(unit),       pravix::NewObject<GameEvtUnitMoved>(unit, 2),
            pravix::NewObject<GameEvtCellCommand>(unit),      pravix::NewObject<GameEvtResolveTarget>(unit, 4, nullptr),
            pravix::NewObject<GameEvtResolveSource>(unit, 5), pravix::NewObject<GameEvtResolvePair>(unit, other)};
    };
    std::vector<pravix::Object*> records = post(other);
    EXPECT_EQ(0, reaction->starts);
    EXPECT_EQ(nullptr, reaction->linkedObject.Get());
    EXPECT_EQ(0, reaction->cooldown);

    records = post(actor);
    EXPECT_EQ(12, reaction->starts);
    EXPECT_EQ(records.back(), reaction->linkedObject.Get());
    world.Step(5);
    EXPECT_EQ(0, actor->pendingReactions);
}

// A hit taken starts the routine only while the cooldown is over, and sets it to its full length; the
// battle's record names the one run it started, with the event that started it.
TEST_F(TriggeredActions, AHitTakenWaitsForTheCooldown)
{
    WatchedReaction* reaction = Listening<WatchedReaction>({10});
    reaction->cooldownTurns = 3;
    reaction->cooldown = 1;
    actor->idText = pravix::Str("unit 1 Actor");
    LogCapture log;
    pravix::NewObject<GameEvtResolveTarget>(actor, 4, nullptr);
    EXPECT_EQ(0, reaction->starts);
    EXPECT_EQ(1, reaction->cooldown);
    EXPECT_EQ(0, actor->pendingReactions);

    reaction->cooldown = 0;
    pravix::NewObject<GameEvtResolveTarget>(actor, 4, nullptr);
    EXPECT_EQ(1, reaction->starts);
    EXPECT_EQ(3, reaction->cooldown);
    pravix::NewObject<GameEvtResolveTarget>(actor, 4, nullptr);
    EXPECT_EQ(1, reaction->starts);
    pravix::NewObject<GameEvtResolveTarget>(UnitAt(6, 4), 4, nullptr);
    EXPECT_EQ(3, reaction->cooldown);
    EXPECT_EQ(1, log.Count("BattleRecord: reaction: unit 1 Actor answers ResolveTarget with " +
                           reaction->GetName()->ToUTF8() + " (WatchedReaction)"));
    EXPECT_EQ(1, log.Count("BattleRecord: reaction: "));
}

// However a reaction ends, its raise comes back once and the poster goes on at once, never at the bound.
TEST_F(TriggeredActions, EveryRaiseComesBackOnceAndThePosterGoesOn)
{
    ExpectLoggedLine("InvalidOperationException: reaction failed");

    TriggeredActionBase* idle = Listening<TriggeredActionBase>({8});
    Handshake(1, nullptr, "no override");
    EXPECT_NE(nullptr, pravix::As<GameEvtUnitMoved>(idle->linkedObject.Get()));
    Object::DestroyImmediate(actor->GetComponent<TriggeredActionBase>());

    WatchedReaction* reaction = Listening<WatchedReaction>({8});
    Handshake(1, nullptr, "released by its own step");
    Handshake(2, nullptr, "two events in one frame");
    EXPECT_EQ(3, reaction->starts);

    reaction->ending = WatchedReaction::Ending::kThrows;
    Handshake(1, nullptr, "throws");

    reaction->ending = WatchedReaction::Ending::kWaitsForever;
    Handshake(
        2, [&] { actor->GetGameObject()->SetActive(false); }, "its unit falls");
    actor->GetGameObject()->SetActive(true);
    reaction->ending = WatchedReaction::Ending::kReleasesEarly;
    Handshake(
        2, [&] { reaction->SetEnabled(false); }, "the action is switched off: its runs go on");
    reaction->SetEnabled(true);
    reaction->ending = WatchedReaction::Ending::kWaitsForever;
    Handshake(
        1, [&] { Object::Destroy(reaction); }, "the action is destroyed");
    reaction = Listening<WatchedReaction>({8});
    reaction->ending = WatchedReaction::Ending::kWaitsForever;
    Handshake(
        1, [&] { Object::DestroyImmediate(reaction); }, "the action is destroyed at once");
}

// A run the engine refuses to start (its object inactive) gives its raise back at once.
TEST_F(TriggeredActions, ARunThatCannotStartRaisesNothing)
{
    ExpectLoggedLine("Coroutine couldn't be started because the the game object 'O' is inactive!");

    WatchedReaction* reaction = Listening<WatchedReaction>({8});
    actor->GetGameObject()->SetActive(false);
    reaction->StartReaction(actor, reaction);
    EXPECT_EQ(0, actor->pendingReactions);
}
} // namespace
} // namespace Game
