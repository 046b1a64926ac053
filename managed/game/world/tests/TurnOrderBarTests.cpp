#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/LabelTextPair.h"
#include "managed/game/world/PhaseNotice.h"
#include "managed/game/world/TurnOrderBar.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

// A bar with an entry prefab of every widget and a hint, and the hub's party of units of 9 of 9 health; the
// party's phase, out of the intro.
class TurnOrder : public testing::Test
{
protected:
    TurnOrder()
    {
        hub = GameStateHub::Instance();
        hub->units = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        hub->partySize = 0;
        hub->activeIndex = 0;
        hub->inputLocked = false;
        hub->introRunning = false;
        marker = New("Marker")->GetTransform();
        GameObject* prefab = New("Entry");
        entry = prefab->AddComponent<TurnOrderEntry>();
        entry->nameLabel = New("Name", prefab)->AddComponent<UILabel>();
        entry->portrait = New("Portrait", prefab)->AddComponent<KiteSprite>();
        entry->kindBadge = New("Badge", prefab)->AddComponent<KiteSprite>();
        entry->healthBar = New("Health", prefab)->AddComponent<KiteSprite>();
        entry->healthLabel = New("Health Text", prefab)->AddComponent<UILabel>();
        entry->frame = New("Frame", prefab)->AddComponent<KiteSprite>();
        entry->roundIndicator1 = New("Round 1", prefab);
        entry->roundIndicator1->AddComponent<KiteSprite>();
        entry->roundIndicator2 = New("Round 2", prefab);
        entry->roundIndicator2->AddComponent<KiteSprite>();
        entry->iconRow = New("Icons", prefab);
        entry->turnMarker = marker;
        GameObject* icon = New("Effect Icon");
        icon->AddComponent<KiteSprite>();
        icon->AddComponent<HoverTooltip>();
        New("Turns", icon)->AddComponent<UILabel>();
        icon->SetActive(false);
        entry->iconPrefab = icon;
        prefab->AddComponent<LabelTextPair>();
        bar = New("Bar")->AddComponent<TurnOrderBar>();
        bar->entryPrefab = prefab;
        bar->turnMarker = marker;
        world.Step();
    }

    GridUnit* Unit(const char* name)
    {
        GameObject* object = New(name);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->maxHealth = 9;
        info->health = 9;
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->view = object->AddComponent<SpriteView>();
        hub->units->Add(unit);
        hub->partySize = hub->units->Count();
        return unit;
    }

    TeamMember* Member(GridUnit* unit)
    {
        GameObject* object = New("Member");
        TeamMember* member = object->AddComponent<TeamMember>();
        member->memberName = pravix::Str("Ilse");
        member->traitName = pravix::Str("Warden");
        member->actorName = pravix::Str("Scout");
        member->trait = object->AddComponent<TraitDefinition>();
        member->actor = object->AddComponent<ActorDefinition>();
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        unit->member = member;
        return member;
    }

    TurnOrderEntry* View(int32_t i) { return (*bar->views)[i]; }
    std::vector<GridUnit*> Shown()
    {
        std::vector<GridUnit*> shown;
        for (int32_t i = 0; i < bar->views->Count(); i++)
            shown.push_back(View(i)->unit);
        return shown;
    }
    std::vector<std::string> Lines(TurnOrderEntry* view)
    {
        std::vector<std::string> lines;
        std::string body = view->GetComponent<LabelTextPair>()->secondText->ToUTF8();
        for (size_t start = 0;;)
        {
            const size_t end = body.find('\n', start);
            lines.push_back(body.substr(start, end - start));
            if (end == std::string::npos)
                return lines;
            start = end + 1;
        }
    }

    GameTestWorld world;
    pravix::Ref<GameStateHub> hub;
    pravix::Ref<TessalyEngine::Transform> marker;
    pravix::Ref<TurnOrderEntry> entry;
    pravix::Ref<TurnOrderBar> bar;
};

TEST_F(TurnOrder, EntriesStandInAColumnCloserFromSevenUnits)
{
    const std::vector<float> six = {40, 21, 2, -17, -36, -55};
    const std::vector<float> seven = {45, 30, 15, 0, -15, -30, -45};
    for (const std::vector<float>* column : {&six, &seven})
    {
        while (hub->units->Count() < static_cast<int32_t>(column->size()))
            Unit("Unit");
        world.Step();
        ASSERT_EQ(static_cast<int32_t>(column->size()), bar->views->Count());
        for (int32_t i = 0; i < bar->views->Count(); i++)
        {
            EXPECT_EQ((*hub->units)[i], View(i)->unit.Get());
            const Vector3 at = View(i)->GetTransform()->GetLocalPosition();
            EXPECT_FLOAT_EQ(15, at.x);
            EXPECT_FLOAT_EQ((*column)[static_cast<size_t>(i)], at.y) << column->size() << " units, entry " << i;
        }
    }
}

// Members share one unit prefab: each entry shows its member's actor picture in the member's colour, and a
// foe its own resting frame, so no two kinds of unit look alike in the bar.
TEST_F(TurnOrder, EachEntryShowsWhoseUnitItIs)
{
    GridUnit* scout = Unit("Scout Unit");
    GridUnit* sage = Unit("Sage Unit");
    GridUnit* grunt = Unit("Grunt");
    GameObject* sheet = New("Sheet");
    KiteAtlas* atlas = sheet->AddComponent<KiteAtlas>();
    grunt->view->defaultAtlas = atlas;
    for (auto [unit, picture] : {std::pair{scout, "scout"}, std::pair{sage, "sage"}})
    {
        TeamMember* member = Member(unit);
        member->actor->atlas = atlas;
        member->actor->spriteName = pravix::Str(picture);
        member->SetColor(0.2f, 0.4f, 0.6f, 1);
    }
    world.Step();
    ASSERT_EQ(3, bar->views->Count());
    const std::vector<std::string> pictures = {"look00-scout_rest_00", "look00-sage_rest_00", "unit-Grunt_rest_00"};
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(pictures[static_cast<size_t>(i)], View(i)->portrait->GetSpriteName()->ToUTF8());
        EXPECT_EQ(atlas, View(i)->portrait->GetAtlas()) << i;
    }
    EXPECT_FLOAT_EQ(0.4f, View(0)->portrait->GetColor().g) << "the member's colour";
}

// A death rebinds the entries from the fallen unit on and destroys the last; a swap at the same count leaves
// them as they were.
TEST_F(TurnOrder, TheBarFollowsTheCountOfUnits)
{
    GridUnit* a = Unit("A");
    GridUnit* b = Unit("B");
    GridUnit* c = Unit("C");
    world.Step();
    TurnOrderEntry* last = View(2);
    hub->units->RemoveAt(1);
    hub->partySize = 2;
    world.Step();
    EXPECT_EQ((std::vector<GridUnit*>{a, c}), Shown());
    world.Step();
    EXPECT_FALSE(Object::IsAlive(last));

    hub->units->Clear();
    hub->units->Add(c);
    hub->units->Add(a);
    world.Step();
    EXPECT_EQ((std::vector<GridUnit*>{a, c}), Shown());
    EXPECT_NE(nullptr, b);
}

// Strikes through the units' resolvers, each read back from the entry's drawn label and bar: the whole
// percentage, the health the resolver holds, the bar eased onto the fraction.
TEST_F(TurnOrder, AStruckUnitsEntryReadsTheHealthTheStrikeLeft)
{
    GridUnit* a = Unit("A");
    GridUnit* b = Unit("B");
    world.Step(2);
    int32_t finished = 0;
    auto strike = [](ActionResolver* target, int32_t amount, int32_t* count) -> pravix::Routine
    {
        co_yield target->StartCoroutine(
            target->Run(pravix::New<ActionPayload>(amount, nullptr, false, nullptr), false, false, false).Get());
        ++*count;
    };
    // The fixture's views draw nothing, so no hurt animation plays.
    a->GetInfo()->view = nullptr;
    b->GetInfo()->view = nullptr;
    for (auto [unit, amount] : {std::pair{a, 2}, std::pair{b, 6}, std::pair{a, 3}})
        unit->StartCoroutine(strike(unit->GetInfo(), amount, &finished).Get());
    ASSERT_TRUE(world.StepUntil([&] { return finished == 3; }, 200));
    world.Step(60);
    struct Case
    {
        GridUnit* unit;
        int32_t health;
        const char* label;
    };
    for (const Case& c : {Case{a, 4, "44% 4"}, Case{b, 3, "33% 3"}})
    {
        ActionResolver* info = c.unit->GetInfo();
        ASSERT_EQ(c.health, info->health) << c.label;
        TurnOrderEntry* view = View(c.unit == a ? 0 : 1);
        EXPECT_EQ(c.label, view->healthLabel->GetText()->ToUTF8());
        EXPECT_EQ(TurnOrderEntry::HealthText(info->health, info->maxHealth)->ToUTF8(),
                  view->healthLabel->GetText()->ToUTF8());
        EXPECT_NEAR(static_cast<float>(info->health) / static_cast<float>(info->maxHealth),
                    view->healthBar->GetFillAmount(), 1e-3)
            << c.label;
    }
}

// With the turn marker gone while the other side moves, the phase notice says whose turn it is; an opening
// that locks the input, the stage panel shown before the first round and a battle over are no one's turn.
TEST_F(TurnOrder, ThePhaseNoticeShowsOnlyWhileTheOtherSideMoves)
{
    GameObject* notice = New("Foes' Turn");
    New("Notice")->AddComponent<PhaseNotice>()->notice = notice;
    // Only its stage panel is read: the feed itself does not run.
    auto* feed = New("Feed")->AddComponent<MessageFeed>();
    feed->SetEnabled(false);
    GameObject* stagePanel = New("Stage Panel");
    feed->statusView = stagePanel->GetTransform();
    struct Case
    {
        const char* what;
        bool inputLocked;
        bool introRunning;
        bool panelShown;
        bool won;
        bool lost;
        bool shown;
    };
    for (const Case& c : {Case{"the party's phase", false, false, false, false, false, false},
                          Case{"the other side's", true, false, false, false, false, true},
                          Case{"an opening", true, true, false, false, false, false},
                          Case{"the stage panel before the first round", true, false, true, false, false, false},
                          Case{"a battle won", true, false, false, true, false, false},
                          Case{"a battle lost", true, false, false, false, true, false},
                          Case{"the party's again", false, false, false, false, false, false}})
    {
        hub->inputLocked = c.inputLocked;
        hub->introRunning = c.introRunning;
        hub->battleFinished = c.won;
        hub->battleOver = c.lost;
        stagePanel->SetActive(c.panelShown);
        world.Step();
        EXPECT_EQ(c.shown, notice->GetActiveSelf()) << c.what;
    }
}

// The marker stands on the active unit's entry, whose icons make way for it; with the active index past the
// party, no entry shows it.
TEST_F(TurnOrder, TheMarkerShowsTheActivePartyUnit)
{
    Unit("A");
    Unit("B");
    hub->activeIndex = 1;
    world.Step(2);
    EXPECT_TRUE(marker->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(View(1)->GetTransform()->GetPosition().y, marker->GetPosition().y);
    EXPECT_FLOAT_EQ(27, View(1)->iconRow->GetTransform()->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(25, View(0)->iconRow->GetTransform()->GetLocalPosition().x);

    hub->activeIndex = hub->partySize;
    world.Step();
    EXPECT_FALSE(marker->GetGameObject()->GetActiveSelf());
}

TEST_F(TurnOrder, PressingAnEntryHandsOverOnlyToAnotherSelectableUnit)
{
    GridUnit* active = Unit("A");
    GridUnit* other = Unit("B");
    world.Step();
    struct Case
    {
        const char* what;
        int32_t entry;
        bool done;
        bool intro;
        bool accepted;
    };
    for (const Case& c : {Case{"the active unit", 0, false, false, false}, Case{"a done unit", 1, true, false, false},
                          Case{"during the intro", 1, false, true, false}, Case{"another unit", 1, false, false, true}})
    {
        other->done = c.done;
        hub->introRunning = c.intro;
        View(c.entry)->OnPress(true);
        // A played sound plays on an object named after its clip, gone a little after the clip.
        EXPECT_EQ(c.accepted, world.Find("turn_accept") != nullptr) << c.what;
        EXPECT_EQ(!c.accepted, world.Find("turn_refuse") != nullptr) << c.what;
        EXPECT_EQ(0, hub->activeIndex) << c.what;
        world.Step(GameTestWorld::kFramesPerSecond);
    }
    EXPECT_EQ(active, (*hub->units)[0].Get());
}

TEST_F(TurnOrder, TheHealthLabelShowsTheWholePercentage)
{
    EXPECT_EQ("0% 0", TurnOrderEntry::HealthText(0, 0)->ToUTF8());
    GridUnit* unit = Unit("A");
    unit->GetInfo()->health = 7;
    world.Step(2);
    EXPECT_EQ("77% 7", View(0)->healthLabel->GetText()->ToUTF8());
}

// Icons: one per effect with an id, two to a column; an ended effect's goes at the next refresh, a kept
// one stays the same object.
TEST_F(TurnOrder, TheRefreshLaysOutOneIconPerEffectAndDropsEndedOnes)
{
    GridUnit* unit = Unit("A");
    std::vector<UnitEffectBase*> effects;
    for (const char* id : {"e1", "e2", "", "e3", "e4", "e5"})
    {
        effects.push_back(unit->GetGameObject()->AddComponent<UnitEffectBase>());
        world.Step();
        effects.back()->effectId = pravix::Str(id);
    }
    world.Step(GameTestWorld::kFramesPerSecond * 2 + 1);
    TurnOrderEntry* view = View(0);
    ASSERT_EQ(5, view->icons->Count());
    const std::vector<std::pair<float, float>> layout = {{0, 0}, {0, -6}, {8, 0}, {8, -6}, {16, 0}};
    int32_t n = 0;
    view->icons->ForEach(
        [&](const pravix::Ref<pravix::String>&, const pravix::Ref<GameObject>& icon)
        {
            const Vector3 at = icon->GetTransform()->GetLocalPosition();
            EXPECT_FLOAT_EQ(layout[static_cast<size_t>(n)].first, at.x) << n;
            EXPECT_FLOAT_EQ(layout[static_cast<size_t>(n)].second, at.y) << n;
            n++;
        });
    GameObject* kept = view->icons->Get(pravix::Str("e1"));
    Object::DestroyImmediate(effects[1]);
    world.Step(GameTestWorld::kFramesPerSecond * 2 + 1);
    EXPECT_EQ(4, view->icons->Count());
    EXPECT_FALSE(view->icons->ContainsKey(pravix::Str("e2")));
    EXPECT_EQ(kept, view->icons->Get(pravix::Str("e1")));
}

// A member's hint has seven stat lines with its negative rates shown as 0; a unit without one has six and
// shows its negative evasion as it is.
TEST_F(TurnOrder, TheHintListsTheUnitsStats)
{
    GridUnit* member = Unit("A");
    Member(member)->trait->baseRate = -0.3f;
    member->member->trait->baseRateA = -0.2f;
    GridUnit* foe = Unit("B");
    foe->GetInfo()->evasion = -0.25f;
    foe->rateA = -0.5f;
    world.Step();
    const std::vector<std::string> memberLines = Lines(View(0));
    const std::vector<std::string> foeLines = Lines(View(1));
    EXPECT_EQ(7u, memberLines.size());
    EXPECT_EQ(6u, foeLines.size());
    EXPECT_EQ("-0.25", foeLines[5].substr(foeLines[5].rfind(' ') + 1));
    EXPECT_EQ("0.00", foeLines[4].substr(foeLines[4].rfind(' ') + 1));
    for (size_t line : {4u, 5u})
        EXPECT_EQ("0.00", memberLines[line].substr(memberLines[line].rfind(' ') + 1)) << line;
    EXPECT_NE(std::string::npos, memberLines[0].find("9/9"));
}

// However often an entry is bound, it runs one refresh routine; an entry whose unit is gone only waits and
// renews, keeping its hint.
TEST_F(TurnOrder, OneRefreshRoutineAnEntryHoweverOftenItIsBound)
{
    GridUnit* a = Unit("A");
    GridUnit* b = Unit("B");
    world.Step();
    TurnOrderEntry* view = View(0);
    view->GetGameObject()->SetName(pravix::Str("Watched Entry"));
    for (int32_t i = 0; i < 10; i++)
        view->Bind(i % 2 == 0 ? b : a);
    auto routines = [&]
    {
        int32_t count = 0;
        for (const std::string& line : GameTestWorld::WaitingCoroutines())
            if (line.rfind("Watched Entry:", 0) == 0 && line.find("MakeRefreshRoutine") != std::string::npos)
                count++;
        return count;
    };
    EXPECT_EQ(1, routines());
    world.Step(GameTestWorld::kFramesPerSecond * 5);
    EXPECT_EQ(1, routines());

    pravix::String* hint = view->GetComponent<LabelTextPair>()->secondText;
    Object::DestroyImmediate(a->GetGameObject());
    world.Step(GameTestWorld::kFramesPerSecond * 3);
    EXPECT_EQ(1, routines());
    EXPECT_EQ(hint, view->GetComponent<LabelTextPair>()->secondText.Get());
}
} // namespace
} // namespace Game
