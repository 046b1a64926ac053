#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/RandomTextTable.h"

namespace Game
{
namespace
{
using pravix::Str;

class RandomLines : public ::testing::Test
{
protected:
    // A fresh store that takes over as the game's data store.
    static GameDataStore* NewStore(const char* name)
    {
        auto* store = pravix::NewObject<TessalyEngine::GameObject>(Str(name))->AddComponent<GameDataStore>();
        store->Initialize();
        return store;
    }

    GameTestWorld world;
};

TEST_F(RandomLines, ThePoolHoldsItsRepeatsAndPicksComeUpByHowOftenTheyStand)
{
    RandomTextTable::TextList* entries = RandomTextTable::Entries();
    ASSERT_EQ(1014, entries->Count());
    std::map<std::string, int> listed;
    for (int32_t i = 0; i < entries->Count(); i++)
        listed[(*entries)[i]->ToUTF8()]++;
    EXPECT_EQ(1003u, listed.size());
    std::map<int, int> repeats;
    for (const auto& [text, count] : listed)
        repeats[count]++;
    EXPECT_EQ((std::map<int, int>{{1, 993}, {2, 9}, {3, 1}}), repeats);

    // About 500 draws per listed copy: a text listed thrice comes up about three times as often.
    std::map<std::string, int> drawn;
    constexpr int kDraws = 507000;
    for (int i = 0; i < kDraws; i++)
        drawn[RandomTextTable::Pick()->ToUTF8()]++;
    EXPECT_EQ(1003u, drawn.size()) << "every entry comes up";
    for (const auto& [text, copies] : listed)
        EXPECT_NEAR(500.0 * copies, drawn[text], 110.0 * copies) << text;
}

TEST_F(RandomLines, AKeptTextStaysTheSameAcrossCallsAndASavedStore)
{
    GameDataStore* store = NewStore("store");
    store->NewGame();
    const std::string kept = RandomTextTable::PickKept(Str("gate"))->ToUTF8();
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(kept, RandomTextTable::PickKept(Str("gate"))->ToUTF8());
    EXPECT_EQ(kept, store->GetString(pravix::String::Concat(RandomTextTable::KeptKeyPrefix(), Str("gate")))->ToUTF8());
    ASSERT_TRUE(store->Save(false));

    GameDataStore* loaded = NewStore("loaded");
    ASSERT_TRUE(loaded->Load(store->currentPath));
    ASSERT_EQ(loaded, GameDataStore::Instance());
    EXPECT_EQ(kept, RandomTextTable::PickKept(Str("gate"))->ToUTF8());
}

// The kept pick draws once whether its key is new or stored, so what follows it is the same draw.
TEST_F(RandomLines, AKeptPickAdvancesTheGeneratorByOneDrawEitherWay)
{
    NewStore("store")->NewGame();
    GameTestWorld::ReseedRandom();
    RandomTextTable::Pick();
    const std::string second = RandomTextTable::Pick()->ToUTF8();

    GameTestWorld::ReseedRandom();
    RandomTextTable::PickKept(Str("new"));
    EXPECT_EQ(second, RandomTextTable::Pick()->ToUTF8()) << "a key not stored yet";
    GameTestWorld::ReseedRandom();
    RandomTextTable::PickKept(Str("new"));
    EXPECT_EQ(second, RandomTextTable::Pick()->ToUTF8()) << "a stored key";
}
} // namespace
} // namespace Game
