#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The engine's own classes are the API scripts call; only the skin, an asset the engine enables, is sent
// a message by name.
TEST(ScriptMessageTable, EngineClassesReceiveOnlyTheSkinsEnable)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/engine/"), std::vector<std::string>{"GUISkin.OnEnable"});
}
