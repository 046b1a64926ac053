#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The input manager follows focus, pause and scene loads through callbacks it is given, not messages.
TEST(HelmScriptMessageTable, InputClassesReceiveNoMessages)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/input/"), std::vector<std::string>{});
}
