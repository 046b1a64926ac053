#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The engine's own classes are the API scripts call; none of them is sent a message by name.
TEST(ScriptMessageTable, EngineClassesReceiveNoMessages)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/engine/"), std::vector<std::string>{});
}
