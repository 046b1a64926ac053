#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/NewGameSetup.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/ColourTables.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/TraitDefinition.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

std::string Key(const char* prefix, int32_t id)
{
    return std::string(prefix) + std::to_string(id);
}

// The fixture holds the five starting traits and actors (the actors named Ada, Bram, Cora, Dane and
// Edda), the four starting items of slots 0 to 3 and a loadout item, "Supply-Lantern" of slot 1.
class Roster : public ::testing::Test
{
protected:
    ~Roster() override { NewGameSetup::instance = nullptr; }

    static void StoreMember(int32_t id, const char* name, bool withColour)
    {
        GameDataStore* store = GameDataStore::Instance();
        store->SetString(Str(Key("memberName", id).c_str()), Str(name));
        if (withColour)
            store->SetColor(Str(Key("memberColour", id).c_str()), Color(0.1f * static_cast<float>(id), 0, 1, 1));
        store->SetString(Str(Key("memberTrait", id).c_str()), Str("Wary"));
        store->SetString(Str(Key("memberActor", id).c_str()), Str("Scout"));
    }

    static std::vector<int32_t> Ids()
    {
        std::vector<int32_t> ids;
        auto* roster = PlayerProfile::Instance()->roster.Get();
        for (int32_t i = 0; i < roster->Count(); i++)
            ids.push_back((*roster)[i]->id);
        return ids;
    }

    static void ExpectColours(const int32_t (&indices)[5])
    {
        auto* roster = PlayerProfile::Instance()->roster.Get();
        ASSERT_EQ(roster->Count(), 5);
        for (int32_t i = 0; i < 5; i++)
            EXPECT_TRUE(Color::Equal((*roster)[i]->colour, ColourTables::MemberColour(indices[i]))) << i;
    }

    // A holder of five scouts, the second wearing the cap and knowing the dash, and the lantern; awake.
    static NewGameSetup* MakeHolder()
    {
        auto* holder = pravix::NewObject<GameObject>(Str("Setup"));
        holder->SetActive(false);
        NewGameSetup* setup = holder->AddComponent<NewGameSetup>();
        setup->MemberTemplates = pravix::NewObject<pravix::List<pravix::Ref<MemberTemplate>>>();
        auto* dash = pravix::NewObject<GameObject>(Str("Dash"));
        auto* cap = TessalyEngine::Resources::Load<GameObject>(Str("Items/Cap"))->GetComponent<GameItem>();
        for (int32_t i = 0; i < 5; i++)
        {
            auto* member = pravix::NewObject<MemberTemplate>();
            member->prefab = TessalyEngine::Resources::Load<GameObject>(Str("Actors/Scout"));
            member->abilities = pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::Object>>>();
            member->items = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
            if (i == 1)
            {
                member->abilities->Add(dash);
                member->items->Add(cap);
            }
            setup->MemberTemplates->Add(member);
        }
        setup->StartingInventory = pravix::NewObject<StartingItems>();
        setup->StartingInventory->items = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
        setup->StartingInventory->items->Add(
            TessalyEngine::Resources::Load<GameObject>(Str("Items/Lantern"))->GetComponent<GameItem>());
        holder->SetActive(true);
        return setup;
    }

    template <class T> static int32_t Alive() { return TessalyEngine::Object::FindAllOfType<T>()->Length(); }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(Roster, StoredMembersComeBackInIdOrderAndOneWithoutAColourIsLeftOut)
{
    ExpectLoggedLine("PlayerProfile: member without a stored colour left out: 3");
    StoreMember(0, "Ash", true);
    StoreMember(2, "Bex", true);
    StoreMember(3, "Cas", false);
    StoreMember(7, "Dov", true);
    StoreMember(10, "Eli", true);
    PlayerProfile* profile = PlayerProfile::Instance();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 2, 7}));
    TeamMember* third = (*profile->roster)[2];
    EXPECT_EQ(third->GetName()->ToUTF8(), "Dov");
    EXPECT_EQ(third->GetGameObject()->GetName()->ToUTF8(), "Member-Wary");
    EXPECT_NEAR(third->colour.r, 0.7f, 1e-5f);
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(third->trait.Get()));
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(third->actor.Get()));
    EXPECT_EQ(log.Count("PlayerProfile: member without a stored colour left out: 3"), 1);
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(profile->loadout.Get()));
    EXPECT_EQ(profile->loadout->GetTransform()->GetParent(), profile->GetTransform());
}

TEST_F(Roster, ANewGameMakesFiveMembersEachWearingTheFourStartingItems)
{
    GameDataStore* store = GameDataStore::Instance();
    PlayerProfile* stale = PlayerProfile::Instance();
    stale->AddItems(Str("Supply-Lantern"), 2);
    TessalyEngine::Object::DestroyImmediate(stale->GetGameObject());
    store->SetBool(GameDataStore::NewGameKey(), true);

    PlayerProfile* profile = PlayerProfile::Instance();
    EXPECT_FALSE(store->GetBool(GameDataStore::NewGameKey())) << "the new game's roster is built once";
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    ExpectColours({0, 5, 12, 4, 1});
    EXPECT_EQ((*profile->roster)[4]->GetName()->ToUTF8(), "Edda");
    EXPECT_EQ(store->GetString(Str("memberActor2"))->ToUTF8(), "Sage");
    EXPECT_EQ(profile->inventory->Count(), 20) << "the earlier items went";
    for (int32_t i = 0; i < profile->inventory->Count(); i++)
        EXPECT_GE((*profile->inventory)[i]->ownerIndex, 0) << i;
    EXPECT_EQ(profile->CountAvailableItems(Str("Equipment-AnyMember-Cap"), false), 0);
    EXPECT_EQ(profile->CountAvailableItems(Str("Equipment-AnyMember-Cap"), true), 5);
    EXPECT_EQ((*profile->roster)[3]->equipment->Count(), 4);
}

TEST_F(Roster, APreparedStartTakesItsMembersItemsAndLoadoutThenItsMode)
{
    ASSERT_EQ(NewGameSetup::Instance(), nullptr) << "no holder has woken yet";
    NewGameSetup* setup = MakeHolder();
    setup->Mode = 2;
    ASSERT_EQ(NewGameSetup::Instance(), setup);

    PlayerProfile* profile = PlayerProfile::Instance();
    ExpectColours({0, 9, 12, 3, 5});
    EXPECT_EQ((*profile->roster)[1]->GetName()->ToUTF8(), "Bram");
    EXPECT_EQ((*profile->roster)[1]->GetTraitName()->ToUTF8(), "Wary");
    EXPECT_TRUE(GameDataStore::Instance()->GetBool(Str("memberAction1_Dash")));
    EXPECT_EQ((*profile->roster)[1]->equipment->Count(), 1);
    EXPECT_EQ((*profile->roster)[0]->equipment->Count(), 0);
    ASSERT_NE(profile->loadout->items.Get(), nullptr);
    GameItem* lantern = profile->loadout->items->Get(1);
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->ownerIndex, 0);
    EXPECT_EQ(GameModeSettings::mode, 2);
    EXPECT_EQ(NewGameSetup::Instance(), nullptr) << "a holder is used once";
}

TEST_F(Roster, AHolderAtItsDefaultsAppliesModeOneAndALaterLoadKeepsTheSavedRoster)
{
    MakeHolder();
    PlayerProfile* profile = PlayerProfile::Instance();
    EXPECT_EQ(GameModeSettings::mode, 1);
    GameDataStore::Instance()->SetString(Str(Key("memberName", 2).c_str()), Str("Renamed"));

    profile->BuildRoster();
    world.Step();
    EXPECT_EQ((*profile->roster)[2]->GetName()->ToUTF8(), "Renamed") << "the saved roster, not the templates";
}

TEST_F(Roster, BuildingAgainLeavesOneRosterAndOneLoadout)
{
    GameDataStore::Instance()->SetBool(GameDataStore::NewGameKey(), true);
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->BuildRoster();
    world.Step();
    EXPECT_EQ(profile->roster->Count(), 5);
    EXPECT_EQ(Alive<TeamMember>(), 5);
    EXPECT_EQ(Alive<Loadout>(), 1);

    // Another file's two stored members and empty inventory replace the new game on the next load.
    GameDataStore::Instance()->NewGame();
    GameDataStore::Instance()->SetBool(GameDataStore::NewGameKey(), false);
    StoreMember(0, "Ash", true);
    StoreMember(1, "Bex", true);
    profile->Load();
    world.Step();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Alive<TeamMember>(), 2);
    EXPECT_EQ(Alive<Loadout>(), 1);
    EXPECT_EQ(profile->inventory->Count(), 0);
    EXPECT_EQ(Alive<GameItem>(), 0);
}

// What a round trip must keep, as text.
std::vector<std::string> Snapshot()
{
    std::vector<std::string> lines;
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < profile->roster->Count(); i++)
    {
        TeamMember* member = (*profile->roster)[i];
        std::ostringstream line;
        line << member->id << " " << member->GetName()->ToUTF8() << " " << member->GetTraitName()->ToUTF8() << " "
             << member->GetActorName()->ToUTF8() << " " << member->colour.r << "," << member->colour.g << ","
             << member->colour.b;
        lines.push_back(line.str());
    }
    for (int32_t i = 0; i < profile->inventory->Count(); i++)
    {
        GameItem* item = (*profile->inventory)[i];
        lines.push_back(item->GetDisplayName()->ToUTF8() + " worn by " + std::to_string(item->ownerIndex));
    }
    lines.push_back("coins " + std::to_string(profile->GetMaskedValue()) + " counter " +
                    std::to_string(profile->GetCounter()));
    lines.push_back("result " + std::to_string(PlayerProfile::GetResultScore()) + " " +
                    PlayerProfile::GetResultTag()->ToUTF8() + " " + std::to_string(PlayerProfile::IsResultSuccess()));
    ContentDatabase::LoadCompletedEntries();
    for (int32_t i = 0; i < ContentDatabase::CompletedEntries()->Count(); i++)
        lines.push_back("completed " + (*ContentDatabase::CompletedEntries())[i]->ToUTF8());
    return lines;
}

// The new game's roster changed (a member renamed and recoloured) and its inventory grown before the save:
// the load keeps the changes and does not start the new game over.
TEST(RosterRoundTrip, ANewGameSavedToItsFileComesBackInAFreshWorld)
{
    std::string fileName;
    std::string fileText;
    std::vector<std::string> before;
    {
        GameTestWorld world;
        GameDataStore* store = GameDataStore::Instance();
        store->NewGame();
        PlayerProfile* profile = PlayerProfile::Instance();
        (*profile->roster)[2]->SetName(Str("Renamed"));
        (*profile->roster)[4]->SetColor(0.25f, 0.5f, 0.75f, 1);
        profile->AddItems(Str("Supply-Lantern"), 2);
        profile->SetMaskedValue(120);
        profile->SetCounter(7);
        profile->SetResultScore(40);
        PlayerProfile::SetResultTag(Str("harbour"));
        PlayerProfile::SetResultSuccess(true);
        ContentDatabase::LoadCompletedEntries();
        ContentDatabase::CompletedEntries()->Add(Str("Opening"));
        ContentDatabase::CompletedEntries()->Add(Str("Side"));
        ContentDatabase::SaveCompletedEntries();
        before = Snapshot();
        ASSERT_EQ(before.size(), 5u + 22u + 4u);
        ASSERT_TRUE(store->Save(false));
        const std::string path = store->currentPath->ToUTF8();
        fileName = path.substr(path.find_last_of('/') + 1);
        std::ifstream in(path, std::ios::binary);
        fileText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(fileText.empty());

    GameTestWorld world;
    const std::string path = GameDataStore::Instance()->dataFolder->ToUTF8() + "/" + fileName;
    std::ofstream(path, std::ios::binary) << fileText;
    ASSERT_TRUE(GameDataStore::Instance()->Load(pravix::String::FromUTF8(path.c_str())));
    world.Step();
    EXPECT_EQ(Snapshot(), before);
}
} // namespace
} // namespace Game
