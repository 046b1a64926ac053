#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/tests/LanguageTestWorld.h"

namespace Game
{
namespace
{
// Without a unit table every key reads "" and no marker would end the lists.
TEST(UnitListTable, AnUnloadedTableEndsTheListsWithAnError)
{
    ExpectLoggedLine("GameContentLists: no unit list without the text table Units");
    ExpectLoggedLine("LanguageManager: the text table Units is not loaded");
    GameTestWorld world;
    ListedTextTables withoutUnits{"General", "Items", "Reactions"};
    constexpr int32_t kEnglishDevice = 10;
    LanguageManager::Initialize(kEnglishDevice);
    LogCapture log;
    GameContentLists* lists = GameContentLists::Instance();
    EXPECT_EQ(lists->unitNames->Count(), 0);
    EXPECT_EQ(lists->secondNames->Count(), 0);
    EXPECT_TRUE(log.Contains("GameContentLists: no unit list without the text table Units"));
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageId::English);
}
} // namespace
} // namespace Game
