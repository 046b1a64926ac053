#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

TEST(GameCoreScriptMessageTable, CoreClassesReceiveNoMessages)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/core/"), std::vector<std::string>{});
}
