#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// Only the lifecycle component hears engine messages; the manager gets focus, pause and scene loads from it.
TEST(HelmScriptMessageTable, OnlyTheLifecycleComponentReceivesMessages)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/input/"),
              (std::vector<std::string>{"HelmManager.FixedUpdate", "HelmManager.OnApplicationFocus",
                                        "HelmManager.OnApplicationPause", "HelmManager.OnApplicationQuit",
                                        "HelmManager.OnDisable", "HelmManager.OnEnable", "HelmManager.Update"}));
}
