#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StageDropList.h"

namespace Game
{
// A drop list whose rolls the test gives: integers and chances in turn, 50 and 0.5 once they run out.
class ForcedDropList : public StageDropList
{
    PRAVIX_OBJECT(ForcedDropList, StageDropList)
public:
    ForcedDropList() = default;

    std::deque<int32_t> integers;
    std::deque<float> chances;
    int32_t integersTaken = 0;

protected:
    int32_t RollInteger(int32_t, int32_t) override
    {
        integersTaken++;
        if (integers.empty())
            return 50;
        const int32_t roll = integers.front();
        integers.pop_front();
        return roll;
    }
    float RollChance() override
    {
        if (chances.empty())
            return 0.5f;
        const float roll = chances.front();
        chances.pop_front();
        return roll;
    }
};
} // namespace Game

GAME_CLASS(ForcedDropList, Game::StageDropList) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// A stage of the current entry in save slot 1 (base value 100), with a catalogue of droppable items.
class DropList : public testing::Test
{
protected:
    DropList()
    {
        GameStateHub::Instance()->units = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
        entry = pravix::NewObject<GameObject>(pravix::Str("Entry"))->AddComponent<ContentEntry>();
        ContentDatabase::currentEntry = entry;
        ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
        drops = pravix::NewObject<GameObject>(pravix::Str("Drops"))->AddComponent<ForcedDropList>();
        StageDropList::instance = drops;
    }
    ~DropList() override
    {
        ContentDatabase::currentEntry = nullptr;
        StageDropList::instance = nullptr;
    }

    GameItem* Item(const char* name, int32_t category, int32_t weight = 1, bool listed = true)
    {
        GameItem* item = pravix::NewObject<GameObject>(pravix::Str(name))->AddComponent<GameItem>();
        item->kind = StageDropList::kDroppableKind;
        item->category = category;
        item->sortOrder = weight;
        item->iconName = pravix::Str("icon");
        if (listed)
            ItemCatalog::Instance()->items->Add(item->GetDisplayName(), item);
        return item;
    }

    GridUnit* Foe(int32_t dropLevel, bool listed = false)
    {
        auto* object = pravix::NewObject<GameObject>(pravix::Str("Foe"));
        object->AddComponent<ActionResolver>()->group = 1;
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->view = object->AddComponent<SpriteView>();
        unit->view->Bind(nullptr);
        unit->dropLevel = dropLevel;
        if (listed)
            GameStateHub::Instance()->units->Add(unit);
        return unit;
    }

    // The list's items by name, in order.
    std::vector<std::string> Names(pravix::List<pravix::Ref<GameItem>>* list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->Count(); i++)
            names.push_back((*list)[i]->GetGameObject()->GetName()->ToUTF8());
        return names;
    }
    std::vector<std::string> Stored()
    {
        std::vector<std::string> names;
        pravix::List<pravix::Ref<pravix::String>>* stored = PlayerProfile::GetResultItemNames();
        // A store without the list reads as one empty name.
        for (int32_t i = 0; i < stored->Count(); i++)
            if ((*stored)[i]->Length() > 0)
                names.push_back((*stored)[i]->ToUTF8());
        return names;
    }

    // Six items of categories 0 to 5, A to F, as the list.
    void ListAToF()
    {
        drops->items = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int32_t i = 0; i < 6; i++)
            drops->items->Add(Item(names[i], i, 1, false));
    }
    std::string Display(const char* name)
    {
        for (int32_t i = 0; i < drops->items->Count(); i++)
            if ((*drops->items)[i]->GetGameObject()->GetName()->ToUTF8() == name)
                return (*drops->items)[i]->GetDisplayName()->ToUTF8();
        return "";
    }

    void Drop(GridUnit* unit)
    {
        drops->StartCoroutine(drops->MakeDropRoutine(unit).Get());
        world.Step(GameTestWorld::kFramesPerSecond);
    }

    GameTestWorld world;
    pravix::Ref<ContentEntry> entry;
    pravix::Ref<ForcedDropList> drops;
};

// The allowance shares the capacity among the fighting waves (kinds 8 to 11 are none); a stage without one
// allows every attempt instead of dividing by 0.
TEST_F(DropList, TheAllowanceSharesTheCapacityAmongFightingWaves)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> kinds;
        bool withEntry;
        int32_t allowance;
    };
    // Something to draw, as every stage has.
    Item("Spare", 0);
    for (const Case& c : {Case{"one of four waves of kind 9", {0, 9, 1, 2}, true, 3},
                          Case{"no content entry", {}, false, 8}, Case{"no fighting wave", {8, 9, 10, 11}, true, 8}})
    {
        entry->subEntryKinds->Clear();
        for (int32_t kind : c.kinds)
            entry->subEntryKinds->Add(kind);
        ContentDatabase::currentEntry = c.withEntry ? entry.Get() : nullptr;
        drops->dropsMade = 5;
        drops->Prepare();
        EXPECT_EQ(c.allowance, drops->dropAllowance) << c.what;
        EXPECT_EQ(0, drops->dropsMade) << c.what;
    }
}

TEST_F(DropList, EightFixedDropsDrawNothingAndSortByCategory)
{
    Item("Spare", 0);
    entry->fixedDrops = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    const int32_t categories[] = {3, 1, 5, 0, 2, 4, 1, 0};
    for (int32_t i = 0; i < 8; i++)
        entry->fixedDrops->Add(Item(("Fixed" + std::to_string(i)).c_str(), categories[i], 1, false));
    drops->BuildList();
    EXPECT_EQ(0, drops->integersTaken);
    ASSERT_EQ(8, drops->items->Count());
    for (int32_t i = 1; i < 8; i++)
        EXPECT_LE((*drops->items)[i - 1]->category, (*drops->items)[i]->category) << i;
}

// The drop settings are the prefabs' data: a copy of an entry keeps its fixed drops, a copy of a unit its
// drop level.
TEST_F(DropList, FixedDropsAndTheDropLevelAreKeptInACopy)
{
    entry->fixedDrops = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    GameItem* fixed = Item("Fixed", 2, 1, false);
    entry->fixedDrops->Add(fixed);
    auto* copiedEntry = pravix::As<GameObject>(TessalyEngine::Object::Instantiate(entry->GetGameObject()))
                            ->GetComponent<ContentEntry>();
    ASSERT_NE(nullptr, copiedEntry->fixedDrops.Get());
    ASSERT_EQ(1, copiedEntry->fixedDrops->Count());
    EXPECT_EQ(fixed, (*copiedEntry->fixedDrops)[0].Get());
    GridUnit* foe = Foe(9);
    auto* copiedFoe =
        pravix::As<GameObject>(TessalyEngine::Object::Instantiate(foe->GetGameObject()))->GetComponent<GridUnit>();
    EXPECT_EQ(9, copiedFoe->dropLevel);
}

// Rolls below 6 take 30 each and roll again: 100 − 90 + 40 = 50, category 0. The pick walks the weights;
// candidates without weight leave the slot out with an error.
TEST_F(DropList, TheCategoryRollAndTheWeightedPick)
{
    ExpectLoggedLine("StageDropList: the items to draw from have no weight");
    Item("Low1", 0, 2);
    Item("Low2", 0, 3);
    Item("Mid", 1, 5);
    drops->capacity = 1;
    drops->integers = {2, 3, 5, 40, 2};
    drops->BuildList();
    EXPECT_EQ((std::vector<std::string>{"Low2"}), Names(drops->items));

    ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
    Item("Weightless", 0, 0);
    LogCapture log;
    drops->BuildList();
    EXPECT_EQ(0, drops->items->Count());
    EXPECT_TRUE(log.Contains("have no weight"));
}

// The pick rolls only among two or more candidates: a sole one is taken after the category roll alone.
TEST_F(DropList, ASoleCandidateIsTakenWithoutAPickRoll)
{
    Item("Only", 0, 4);
    drops->capacity = 1;
    drops->integers = {50};
    drops->BuildList();
    EXPECT_EQ((std::vector<std::string>{"Only"}), Names(drops->items));
    EXPECT_EQ(1, drops->integersTaken);

    Item("Second", 0, 1);
    drops->integersTaken = 0;
    drops->integers = {50, 4};
    drops->BuildList();
    EXPECT_EQ((std::vector<std::string>{"Second"}), Names(drops->items));
    EXPECT_EQ(2, drops->integersTaken);
}

TEST_F(DropList, ASaveSlotOutsideTheTableIsClampedAndLogged)
{
    ExpectLoggedLine("StageDropList: no base value for save slot 12");
    Item("Only", 0);
    drops->capacity = 1;
    drops->integers = {50, 0};
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 12);
    LogCapture log;
    drops->BuildList();
    EXPECT_TRUE(log.Contains("no base value for save slot 12"));
    EXPECT_EQ(1, drops->items->Count());
}

// Level 10 takes three from the end past the allowance; level 9 one from the front, none once the
// allowance is reached; nothing drops in save slot 0.
TEST_F(DropList, TheDropLevelDecidesHowManyAndFromWhichEnd)
{
    ListAToF();
    const std::string f = Display("F"), e = Display("E"), d = Display("D"), a = Display("A");
    drops->dropAllowance = 2;
    drops->dropsMade = 2;
    Drop(Foe(10));
    EXPECT_EQ((std::vector<std::string>{f, e, d}), Stored());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Names(drops->items));
    EXPECT_EQ(5, drops->dropsMade);

    drops->dropsMade = 2;
    Drop(Foe(9));
    EXPECT_EQ(3u, Stored().size());
    drops->dropsMade = 0;
    Drop(Foe(9));
    EXPECT_EQ((std::vector<std::string>{f, e, d, a}), Stored());

    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0);
    drops->dropsMade = 0;
    Drop(Foe(10));
    EXPECT_EQ(4u, Stored().size());
}

// Six standing foes, two attempts made of an allowance of 3: a chance of 0 at level 0.
TEST_F(DropList, AtAChanceOfZeroOnlyARollOfZeroDrops)
{
    ListAToF();
    for (int32_t i = 0; i < 6; i++)
        Foe(0, true);
    world.Step();
    drops->dropAllowance = 3;
    drops->dropsMade = 2;
    drops->chances = {0.001f};
    Drop(Foe(0));
    EXPECT_EQ(0u, Stored().size());
    drops->chances = {0.0f};
    Drop(Foe(0));
    EXPECT_EQ(1u, Stored().size());
}

// The icon pops under the unit's parent and drifts at the speed after the last one used, for 0.7 s and
// 0.9 s of real time, then goes.
TEST_F(DropList, EachDropPopsItsIconDriftingSideways)
{
    ListAToF();
    drops->dropAllowance = 8;
    GameObject* group = pravix::NewObject<GameObject>(pravix::Str("Group"));
    GridUnit* foe = Foe(0);
    foe->GetTransform()->SetParent(group->GetTransform());
    drops->chances = {0.0f};
    drops->StartCoroutine(drops->MakeDropRoutine(foe).Get());
    ASSERT_EQ(1, group->GetTransform()->GetChildCount() - 1);
    GameObject* icon = group->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(1, drops->driftIndex);
    const float startX = icon->GetTransform()->GetPosition().x;
    const float seconds = StageDropList::kRiseSeconds + StageDropList::kFallSeconds;
    world.Step(static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond) + 2);
    EXPECT_NEAR((*drops->driftSpeeds)[1] * seconds, icon->GetTransform()->GetPosition().x - startX, 0.01f);
    world.Step(GameTestWorld::kFramesPerSecond + 2);
    EXPECT_FALSE(Object::IsAlive(icon));
}
} // namespace
} // namespace Game
