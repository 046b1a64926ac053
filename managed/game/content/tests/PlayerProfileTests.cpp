#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"

namespace Game
{
namespace
{
using pravix::Str;

class Profile : public ::testing::Test
{
protected:
    GameTestWorld world;
    LogCapture log;
};

TEST_F(Profile, CoinsAreStoredPlainAndHeldOffset)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetMaskedValue(120);
    EXPECT_EQ(120, profile->GetMaskedValue());
    EXPECT_EQ("120", GameDataStore::Instance()->GetString(GameDataStore::MoneyKey())->ToUTF8());
    EXPECT_EQ(120 + ProfileKeys::kCoinOffset, profile->coinsMasked);
    profile->SetMaskedValue(-5);
    EXPECT_EQ(-5, profile->GetMaskedValue());
    profile->SetCounter(7);
    EXPECT_EQ(7, profile->GetCounter());
    EXPECT_EQ(7, GameDataStore::Instance()->GetInt(GameDataStore::CounterKey()));
}

TEST_F(Profile, TheInstanceIsKeptUntilDestroyedThenLoadedAfresh)
{
    GameDataStore* store = GameDataStore::Instance();
    store->SetInt(GameDataStore::MoneyKey(), 40);
    store->SetInt(GameDataStore::CounterKey(), 3);
    PlayerProfile* first = PlayerProfile::Instance();
    EXPECT_EQ(40, first->GetMaskedValue());
    EXPECT_EQ(3, first->GetCounter());
    store->SetInt(GameDataStore::MoneyKey(), 90);
    EXPECT_EQ(first, PlayerProfile::Instance());
    EXPECT_EQ(40, first->GetMaskedValue()) << "not loaded again";

    TessalyEngine::Object::DestroyImmediate(first->GetGameObject());
    PlayerProfile* second = PlayerProfile::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(90, second->GetMaskedValue());
}

// The lost battle's settlement and the ending panel index the table by the current stage; the game's profile,
// made at run time, once had an empty one, so both threw ArgumentOutOfRangeException.
TEST_F(Profile, TheGamesProfileHoldsAPenaltyForEachOfTheSevenStages)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    ASSERT_EQ(7, profile->stagePenalties->Count());
    for (int32_t stage = 0; stage < 7; stage++)
        EXPECT_EQ(ProfileKeys::kStagePenalties[stage], (*profile->stagePenalties)[stage]) << "stage " << stage;
}

TEST_F(Profile, AMissingFirstNameIsStoredEmptyByTheLoad)
{
    GameDataStore* store = GameDataStore::Instance();
    EXPECT_FALSE(store->HasKey(Str("profileName1")));
    PlayerProfile::Instance();
    EXPECT_TRUE(store->HasKey(Str("profileName1")));
    EXPECT_EQ("", PlayerProfile::GetName1()->ToUTF8());
    PlayerProfile::SetName6(Str("Ivo"));
    EXPECT_EQ("Ivo", PlayerProfile::GetName6()->ToUTF8());
    EXPECT_EQ("Wren", PlayerProfile::GetExtraText1()->ToUTF8());
    PlayerProfile::SetExtraText2(Str("Mara"));
    EXPECT_EQ("Mara", PlayerProfile::GetExtraText2()->ToUTF8());
}
} // namespace
} // namespace Game
