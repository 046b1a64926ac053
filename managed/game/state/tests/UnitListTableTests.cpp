#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameContentLists.h"
#include "managed/game/state/LanguageManager.h"

namespace Game
{
namespace
{
// This fixture's text tables have no unit table: every key reads "" and no marker would end the lists.
TEST(UnitListTable, AnUnloadedTableEndsTheListsWithAnError)
{
    GameTestWorld world;
    LogCapture log;
    GameContentLists* lists = GameContentLists::Instance();
    EXPECT_EQ(lists->unitNames->Count(), 0);
    EXPECT_EQ(lists->secondNames->Count(), 0);
    EXPECT_TRUE(log.Contains("GameContentLists: no unit list without the text table Units"));
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageId::English);
}
} // namespace
} // namespace Game
