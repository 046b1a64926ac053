#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/battle/tests/HubCommandFixture.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/tests/CellMarkers.h"
#include "managed/game/effects/tests/SceneScriptCommandFixture.h"
#include "managed/game/effects/tests/SpeechWindowFixture.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/PickerGroup.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

namespace Game
{
// A reaction that runs until its unit stops it.
class EndlessReaction : public TriggeredActionBase
{
    PRAVIX_OBJECT(EndlessReaction, TriggeredActionBase)
public:
    EndlessReaction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord*) override
    {
        while (true)
            co_yield nullptr;
    }
};
} // namespace Game

GAME_CLASS(EndlessReaction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
using pravix::Str;

// The director's unit commands on a battle board whose units are memberless, each of the content index of
// its place in the unit list and named by the content lists' name of that index.
class SceneScriptUnitCommands : public SceneScriptCommandFixture
{
protected:
    void BuildListed(const std::vector<std::string>& rows, std::initializer_list<int32_t> listed)
    {
        Build(rows);
        GiveCellsMarkers(board);
        // A frame of each pose the commands play that no test times.
        for (const char* animation : {"idle", "walk", "rest", "restore", "gather", "unleash", "vanish", "hit", "call",
                                      "burst", "bow", "answer", "settle"})
            AddFrames(animation, 1);
        for (int32_t i = 0; i < hub->units->Count(); i++)
            lists->unitNames->Add(Unit(i)->GetGameObject()->GetName());
        for (int32_t index : listed)
            lists->markedUnits->Add(Unit(index));
        world.Step();
    }

    // Members' units "a" and "b" draw their marking poses under the unbound prefix.
    void AddMarkingPoses()
    {
        for (const char* unit : {"a", "b"})
            for (const char* pose : {"gather", "unleash", "idle"})
            {
                auto* data = pravix::NewObject<KiteSpriteData>();
                data->name = Str((std::string("unit-") + unit + "_" + pose + "_00").c_str());
                atlas->spriteList->Add(data);
            }
    }

    static ScriptLine* Line()
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = pravix::String::Empty();
        return line;
    }
    static PlacementRecord* Entry(int32_t value, float x, float y)
    {
        auto* entry = pravix::NewObject<PlacementRecord>();
        entry->value = value;
        entry->x = x;
        entry->y = y;
        return entry;
    }

    bool InBattle(GridUnit* unit) { return hub->units->Contains(unit); }
};

// Each command through the hub's routine for it, seen by what that routine leaves on the board. The cases
// run in order on one board: a b A B C D, C and D listed.
TEST_F(SceneScriptUnitCommands, EachCommandLeavesWhatItsHubRoutineDoes)
{
    BuildListed({"abABCD.."}, {4, 5});
    pravix::Ref<GridUnit> a = Unit(0), A = Unit(2), B = Unit(3), C = Unit(4), D = Unit(5);
    struct Case
    {
        const char* command;
        std::function<void(ScriptLine*)> set;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"set aside",
         [](ScriptLine* l)
         {
             l->unitSetAside = true;
             l->unitValue = 4;
         },
         [&] { return Cell(4, 0)->kind == GridCell::kBlocked && !C->GetInfo()->GetEnabled(); }},
        {"restore",
         [](ScriptLine* l)
         {
             l->unitRestore = true;
             l->unitValue = 4;
         },
         [&] { return Cell(4, 0)->kind == GridCell::kOccupied && C->GetInfo()->GetEnabled(); }},
        {"recover",
         [&](ScriptLine* l)
         {
             C->GetInfo()->health = 0;
             l->recoverUnit = true;
             l->unitValue = 4;
         },
         [&] { return C->GetInfo()->health == 10; }},
        {"hit a share",
         [](ScriptLine* l)
         {
             l->actionEach = true;
             l->valuesB->Add(15);
             l->actionValue = 0.5f;
         },
         [&] { return a->GetInfo()->health == 5; }},
        {"revive the member",
         [](ScriptLine* l)
         {
             l->recoverEach = true;
             l->valuesB->Add(15);
         },
         [&] { return a->GetInfo()->health == 10; }},
        {"snap a unit to a cell",
         [&](ScriptLine* l)
         {
             l->moveSteps = true;
             l->listFlagged = true;
             PlacementRecord* entry = Entry(15, 7, 0);
             entry->value3 = -1;
             l->moveEntries->Add(entry);
         },
         [&] {
             return a->cellX == 7 && Cell(7, 0)->occupant == a->GetGameObject() && Cell(0, 0)->kind == GridCell::kFree;
         }},
        {"mark the group", [](ScriptLine* l) { l->markUnitsOfKinds = true; }, [&] { return hub->firstStage; }},
        {"unmark the group", [](ScriptLine* l) { l->unmarkGroup = true; }, [&] { return !hub->firstStage; }},
        {"exit by content index",
         [](ScriptLine* l)
         {
             l->exitEach = true;
             l->valuesA->Add(4);
         },
         [&] { return !InBattle(C) && !lists->markedUnits->Contains(C) && Cell(4, 0)->kind == GridCell::kFree; }},
        {"leave quietly by name",
         [](ScriptLine* l)
         {
             l->leaveQuietly = true;
             l->unitValue = 5;
         },
         [&]
         {
             return !InBattle(D) && !D->GetGameObject()->GetActiveSelf() && lists->markedUnits->Count() == 0 &&
                    Cell(5, 0)->kind == GridCell::kFree;
         }},
        {"side one vanishes", [](ScriptLine* l) { l->vanishSideOne = true; },
         [&]
         {
             return !A->GetGameObject()->GetActiveSelf() && !B->GetGameObject()->GetActiveSelf() &&
                    Cell(2, 0)->kind == GridCell::kFree && Cell(3, 0)->occupant == nullptr;
         }},
    };
    for (const Case& c : cases)
    {
        ScriptLine* line = Line();
        c.set(line);
        EXPECT_GE(PlayLine(line), 0) << c.command;
        EXPECT_TRUE(c.done()) << c.command;
    }
    EXPECT_FALSE(log.Contains("skipped a command"));
}

TEST_F(SceneScriptUnitCommands, PerValueCommandsRunOneAfterTheOther)
{
    BuildListed({"a.ABC"}, {1, 3});
    pravix::Ref<GridUnit> A = Unit(1), C = Unit(3);
    ScriptLine* line = Line();
    line->exitEach = true;
    line->valuesA->Add(3);
    line->valuesA->Add(1);
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    world.Step(Frames(GameStateHub::kListedVanishSeconds) + 2);
    EXPECT_FALSE(InBattle(C));
    EXPECT_TRUE(InBattle(A)) << "the second waits for the first";
    ASSERT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, Frames(1)));
    EXPECT_FALSE(InBattle(A));
}

// One listed unit goes through the named point for each value, the first listed each time.
TEST_F(SceneScriptUnitCommands, SendingTakesTheFirstListedUnitsThroughTheNamedPoint)
{
    ExpectLoggedLine("Nowhere: no board point of that name");
    BuildListed({"aAB..."}, {1, 2});
    AddPoint("Exit", 5, 0);
    pravix::Ref<GridUnit> A = Unit(1), B = Unit(2);
    ScriptLine* line = Line();
    line->sendEach = true;
    line->targetName = Str("Exit");
    line->valuesA->Add(0);
    ASSERT_GE(PlayLine(line), 0);
    EXPECT_FALSE(InBattle(A));
    EXPECT_TRUE(InBattle(B));
    ASSERT_EQ(1, lists->markedUnits->Count());
    line->valuesA->Add(0);
    line->targetName = Str("Nowhere");
    ASSERT_GE(PlayLine(line), 0);
    EXPECT_TRUE(InBattle(B)) << "no such point: nobody leaves";
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// A listed unit that has fallen keeps its place in the list with its object inactive, as a defeated raider
// does: the hold, the release, the quiet leave and the send-off pass over it to the first one standing.
TEST_F(SceneScriptUnitCommands, CommandsOnListedUnitsPassOverTheFallen)
{
    BuildListed({"aABC.."}, {1, 2, 3});
    AddPoint("Exit", 5, 0);
    pravix::Ref<GridUnit> A = Unit(1), B = Unit(2), C = Unit(3);
    B->contentIndex = A->contentIndex;
    B->GetGameObject()->SetName(A->GetGameObject()->GetName());
    A->GetGameObject()->SetActive(false);
    ScriptLine* hold = Line();
    hold->unitSetAside = true;
    hold->unitValue = A->contentIndex;
    ASSERT_GE(PlayLine(hold), 0);
    EXPECT_FALSE(B->GetInfo()->GetEnabled()) << "the standing one of the kind is held";
    EXPECT_TRUE(A->GetInfo()->GetEnabled());
    ScriptLine* release = Line();
    release->unitRestore = true;
    release->unitValue = A->contentIndex;
    ASSERT_GE(PlayLine(release), 0);
    EXPECT_TRUE(B->GetInfo()->GetEnabled());
    EXPECT_EQ(GridCell::kOccupied, Cell(2, 0)->kind);
    ScriptLine* leave = Line();
    leave->leaveQuietly = true;
    leave->unitValue = 1;
    ASSERT_GE(PlayLine(leave), 0);
    EXPECT_FALSE(InBattle(B)) << "the standing one of the name blinks out";
    EXPECT_TRUE(InBattle(A));
    ScriptLine* send = Line();
    send->sendEach = true;
    send->targetName = Str("Exit");
    send->valuesA->Add(0);
    ASSERT_GE(PlayLine(send), 0);
    EXPECT_FALSE(InBattle(C)) << "the first listed still standing goes";
    EXPECT_TRUE(InBattle(A));
    EXPECT_FALSE(log.Contains("inactive"));
}

TEST_F(SceneScriptUnitCommands, TheRosterExitTakesEveryListedUnitByItsName)
{
    BuildListed({"a.ABC"}, {3, 1});
    pravix::Ref<GridUnit> a = Unit(0), A = Unit(1), B = Unit(2), C = Unit(3);
    ScriptLine* line = Line();
    line->exitRoster = true;
    ASSERT_GE(PlayLine(line), 0);
    EXPECT_FALSE(InBattle(A));
    EXPECT_FALSE(InBattle(C));
    EXPECT_TRUE(InBattle(a));
    EXPECT_TRUE(InBattle(B)) << "not listed";
    EXPECT_EQ(0, lists->markedUnits->Count());
}

// The entries start one after another with a pause after each, only the last one waited for.
TEST_F(SceneScriptUnitCommands, EntryGroupsWaitForTheirLastEntryAndPauseAfterEach)
{
    BuildListed({"ab.."}, {});
    AddFrames("wave", 12);
    ScriptLine* line = Line();
    line->effectAll = true;
    line->targetName = Str("wave");
    for (int32_t i = 0; i < 3; i++)
        line->moveEntries->Add(Entry(15, 0, 0));
    const int32_t frames = PlayLine(line);
    // 1.2 s of frames for the last effect and three pauses of 0.2 to 0.4 s; waiting for all three would
    // take 3.6 s and more.
    EXPECT_GE(frames, Frames(1.2f + 0.6f));
    EXPECT_LE(frames, Frames(1.2f + 1.2f) + 3);
    EXPECT_FALSE(log.Contains("skipped a command"));
}

// After the entries the board's first pick target group named as the line's unit holds the targets under it.
TEST_F(SceneScriptUnitCommands, EntryGroupsRebuildTheFirstPickerGroupOfTheirName)
{
    BuildListed({"ab.."}, {});
    AddFrames("wave", 12);
    board->pickers = pravix::NewObject<pravix::List<pravix::Ref<PickerGroup>>>();
    auto group = [&](const char* name, int32_t targets)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(Str(name));
        for (int32_t i = 0; i < targets; i++)
        {
            auto* target = pravix::NewObject<TessalyEngine::GameObject>(Str("target"));
            target->GetTransform()->SetParent(object->GetTransform());
            target->AddComponent<PickTarget>();
            target->SetActive(i == 0);
        }
        PickerGroup* picker = object->AddComponent<PickerGroup>();
        board->pickers->Add(picker);
        return picker;
    };
    PickerGroup* other = group("other", 1);
    PickerGroup* named = group("wave", 2);
    PickerGroup* second = group("wave", 3);
    ScriptLine* line = Line();
    line->effectAll = true;
    line->targetName = Str("wave");
    line->moveEntries->Add(Entry(15, 0, 0));
    ASSERT_GE(PlayLine(line), 0);
    ASSERT_NE(named->focusList, nullptr);
    EXPECT_EQ(named->focusList->Count(), 2) << "the inactive target too";
    EXPECT_EQ(other->focusList, nullptr);
    EXPECT_EQ(second->focusList, nullptr) << "only the first of the name";
}

TEST_F(SceneScriptUnitCommands, MarkingByKindsMarksTheUnitsOfThoseKindsAndTellsWhetherAllAre)
{
    BuildListed({"ab."}, {});
    Unit(0)->memberId = 0;
    Unit(1)->memberId = 1;
    AddMarkingPoses();
    ScriptLine* line = Line();
    line->markUnitsOfKinds = true;
    line->valuesB->Add(CameraController::CharacterFromMemberId(0));
    ASSERT_GE(PlayLine(line, 400), 0);
    EXPECT_TRUE(Unit(0)->view->altLook);
    EXPECT_FALSE(Unit(1)->view->altLook);
    EXPECT_FALSE(hub->firstStage) << "one unit is left unmarked";
    line->valuesB->Add(CameraController::CharacterFromMemberId(1));
    ASSERT_GE(PlayLine(line, 400), 0);
    EXPECT_TRUE(Unit(1)->view->altLook);
    EXPECT_TRUE(hub->firstStage);
}

// A stage's end hides the opposing side's units but keeps them in the hub's list, some of a member's kind: the
// marking passes them by rather than start its poses on a hidden object, and they do not count as unmarked.
TEST_F(SceneScriptUnitCommands, MarkingByKindsPassesHiddenUnitsBy)
{
    BuildListed({"ab."}, {});
    Unit(0)->memberId = 0;
    Unit(1)->memberId = 0;
    AddMarkingPoses();
    Unit(1)->GetGameObject()->SetActive(false);
    ScriptLine* line = Line();
    line->markUnitsOfKinds = true;
    line->valuesB->Add(CameraController::CharacterFromMemberId(0));
    ASSERT_GE(PlayLine(line, 400), 0);
    EXPECT_TRUE(Unit(0)->view->altLook);
    EXPECT_FALSE(Unit(1)->view->altLook);
    EXPECT_FALSE(log.Contains("is inactive"));
    EXPECT_TRUE(hub->firstStage) << "the hidden unit is not left unmarked";
}

// The unit of content index 6 gives way to a new one of index 15 on its cell and in its turn place, and back;
// the old unit is gone with its running reaction's raise given back.
TEST_F(SceneScriptUnitCommands, AnExchangePutsTheNewUnitInTheOldOnesPlaceAndReleasesItsReactions)
{
    BuildListed({"abcdeAB."}, {});
    // The feed only flashes here: its own frame is off.
    auto* feed = pravix::NewObject<TessalyEngine::GameObject>(Str("Feed"))->AddComponent<MessageFeed>();
    feed->flashOverlay = pravix::NewObject<TessalyEngine::GameObject>(Str("Flash"))->AddComponent<KiteSprite>();
    feed->SetEnabled(false);
    hub->markerTransform = layer->GetTransform();
    pravix::Ref<GridUnit> old = Unit(6);
    ASSERT_EQ(6, old->contentIndex);
    auto* reaction = old->GetGameObject()->AddComponent<EndlessReaction>();
    world.Step();
    reaction->owner = old;
    reaction->StartReaction(old, reaction);
    ASSERT_EQ(1, old->pendingReactions);
    struct Case
    {
        bool toSpecial;
        int32_t index;
        const char* name;
    };
    for (const Case c : {Case{true, 15, "Awakened"}, Case{false, 6, "Restored"}})
    {
        SCOPED_TRACE(c.name);
        ScriptLine* line = Line();
        (c.toSpecial ? line->swapSpecialA : line->swapSpecialB) = true;
        ASSERT_GE(PlayLine(line), 0);
        world.Step();
        GridUnit* now = Unit(6);
        EXPECT_EQ(7, hub->units->Count());
        EXPECT_EQ(c.index, now->contentIndex);
        EXPECT_EQ(GridUnit::kMemberlessId, now->memberId);
        EXPECT_EQ(c.name, now->GetGameObject()->GetName()->ToUTF8());
        EXPECT_EQ(0, now->GetGroup());
        EXPECT_EQ(6, now->cellX);
        EXPECT_EQ(now->GetGameObject(), Cell(6, 0)->occupant.Get());
        EXPECT_FALSE(TessalyEngine::Object::IsAlive(old));
        EXPECT_EQ(0, old->pendingReactions) << "nothing waits on the old unit's reaction";
        old = now;
    }
    EXPECT_FALSE(log.Contains("skipped a command"));
}

// The second named unit calls, the first answers 1.5 s later, and after 7 s more the listed unit of the
// pair's leaver index leaves while the second bows.
TEST_F(SceneScriptUnitCommands, ThePairsSequencePlaysInTurnAndTheLeaverGoes)
{
    BuildListed({"abA"}, {2});
    Unit(0)->GetGameObject()->SetName(ReactionDirector::DuoFirstName());
    Unit(1)->GetGameObject()->SetName(ReactionDirector::DuoSecondName());
    while (lists->unitNames->Count() <= ReactionDirector::kDuoLeaverIndex)
        lists->unitNames->Add(Str("Nobody"));
    (*lists->unitNames)[ReactionDirector::kDuoLeaverIndex] = Str("A");
    for (const char* animation : {"call", "answer", "bow"})
        AddFrames(animation, 12);
    pravix::Ref<GridUnit> first = Unit(0), second = Unit(1), leaver = Unit(2);
    ScriptLine* line = Line();
    line->duoSequence = true;
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    world.Step();
    EXPECT_EQ("call", second->view->currentAnimation->ToUTF8());
    EXPECT_NE("answer", first->view->currentAnimation.Get() == nullptr ? "" : first->view->currentAnimation->ToUTF8());
    world.Step(Frames(1.5f));
    EXPECT_EQ("answer", first->view->currentAnimation->ToUTF8());
    ASSERT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, Frames(7.0f) + 5));
    EXPECT_EQ("bow", second->view->currentAnimation->ToUTF8());
    EXPECT_TRUE(InBattle(leaver)) << "its leave is not waited for";
    EXPECT_TRUE(world.StepUntil([&] { return !InBattle(leaver); }, Frames(5)));
    EXPECT_FALSE(log.Contains("skipped a command"));
}

// The leader wears its four starting items and the next four members four others each, one a slot; an
// item worn before in such a slot leaves the inventory.
TEST_F(SceneScriptUnitCommands, TheStartItemsGoOnTheRosterAndWhatTheyReplaceIsGone)
{
    BuildListed({"a."}, {});
    ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
    auto prefab = [](const char* name, int32_t memberId, int32_t slot)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(Str(name));
        object->SetActive(false);
        MemberItem* item = object->AddComponent<MemberItem>();
        item->memberId = memberId;
        item->slot = slot;
        ItemCatalog::Instance()->items->Add(item->GetDisplayName(), item);
        return item;
    };
    const char* leaderItems[] = {"Blade", "Helm", "Mail", "Greaves"};
    const char* memberItems[] = {"Cap", "Coat", "Charm", "Boots"};
    for (int32_t slot = 0; slot < 4; slot++)
    {
        prefab(leaderItems[slot], 0, slot);
        prefab(memberItems[slot], MemberItem::kAnyMember, slot);
    }
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->roster->Clear();
    for (int32_t m = 0; m < 6; m++)
    {
        auto* member = pravix::NewObject<TessalyEngine::GameObject>(Str("Member"))->AddComponent<TeamMember>();
        member->id = m;
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        profile->roster->Add(member);
    }
    pravix::Ref<GameItem> worn = profile->AddItems(Str("Equipment-AnyMember-Cap"), 1);
    (*profile->roster)[1]->Equip(worn);
    ScriptLine* line = Line();
    line->giveStartItems = true;
    ASSERT_GE(PlayLine(line), 0);
    world.Step();
    for (int32_t m = 0; m < 6; m++)
    {
        SCOPED_TRACE(m);
        TeamMember* member = (*profile->roster)[m];
        EXPECT_EQ(m < 5 ? 4 : 0, member->equipment->Count());
        pravix::Ref<GameItem> first;
        if (member->equipment->TryGetValue(0, first))
        {
            EXPECT_EQ(m == 0 ? "Blade" : "Cap", first->GetGameObject()->GetName()->ToUTF8());
        }
    }
    EXPECT_FALSE(profile->inventory->Contains(worn)) << "the cap it wore before";
    EXPECT_EQ(20, profile->inventory->Count());
    EXPECT_FALSE(log.Contains("skipped a command"));
}

// Before a spoken line the camera comes to its speaker: a roster kind's party unit, the last listed unit, a
// random side-one unit's cell outside the lists; the narrator leaves it where it is.
TEST_F(SceneScriptUnitCommands, TheCameraComesToTheSpeakerOfTheLine)
{
    BuildListed({"abAB"}, {3});
    Unit(1)->memberId = CameraController::MemberIdFromCharacter(0);
    Unit(1)->GetTransform()->SetPosition(TessalyEngine::Vector3(3, 4, 0));
    auto* eye = pravix::NewObject<TessalyEngine::GameObject>(Str("Battle Eye"));
    auto* camera = eye->AddComponent<CameraController>();
    camera->viewRoot = pravix::NewObject<TessalyEngine::GameObject>(Str("View Root"));
    pravix::NewObject<TessalyEngine::GameObject>(Str("SpeechAnchor"));
    speechwindowfixture::MakeWindowTemplate();
    world.Step();
    struct Case
    {
        int32_t kind;
        TessalyEngine::Vector3 at;
    };
    const TessalyEngine::Vector3 lastListed = Cell(3, 0)->GetTransform()->GetPosition();
    for (const Case c : {Case{0, {3, 4, 0}}, Case{9, lastListed}, Case{10, {0, 0, 0}}})
    {
        SCOPED_TRACE(c.kind);
        camera->viewRoot->GetTransform()->SetPosition(TessalyEngine::Vector3(0, 0, 0));
        ScriptLine* line = Line();
        line->text = Str("ab");
        line->speakerKind = c.kind;
        ASSERT_GE(PlayLine(line), 0);
        const TessalyEngine::Vector3 root = camera->viewRoot->GetTransform()->GetPosition();
        EXPECT_NEAR(-c.at.x, root.x, 1e-3f);
        EXPECT_NEAR(-c.at.y, root.y, 1e-3f);
    }
    camera->viewRoot->GetTransform()->SetPosition(TessalyEngine::Vector3(0, 0, 0));
    ScriptLine* line = Line();
    line->text = Str("ab");
    line->speakerKind = 8;
    ASSERT_GE(PlayLine(line), 0);
    EXPECT_NEAR(-Cell(2, 0)->GetTransform()->GetPosition().x, camera->viewRoot->GetTransform()->GetPosition().x, 1e-3f)
        << "the side-one unit outside the lists";
    EXPECT_FALSE(log.Contains("skipped a command"));
}

TEST_F(SceneScriptUnitCommands, ACommandMissingItsEntryOrUnitIsLoggedAndTheLineGoesOn)
{
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 33: no unit of content index 15");
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 30: no move entry");
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 14: Specified argument was out of "
                     "the range of valid values.");
    BuildListed({"a."}, {});
    ScriptLine* line = Line();
    line->arriveFirst = true;
    line->setHubValue = true;
    line->hubValue = 3;
    line->leaveWithEffect = true;
    line->unitValue = 9;
    line->swapSpecialB = true;
    EXPECT_GE(PlayLine(line), 0);
    EXPECT_EQ(3, hub->scriptValue);
    EXPECT_TRUE(log.Contains("step 14"));
    EXPECT_TRUE(log.Contains("step 30: no move entry"));
    EXPECT_TRUE(log.Contains("step 33: no unit of content index 15"));
}
} // namespace
} // namespace Game
