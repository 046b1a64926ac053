#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The tween component runs from its messages: the steps on Update or, with a rigid body, FixedUpdate; the
// coroutines it starts by name are not messages.
TEST(TweenScriptMessageTable, TheEngineSendsTheseMessagesToTheTweenComponent)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/tween/"),
              (std::vector<std::string>{"TweenEngine.Awake", "TweenEngine.FixedUpdate", "TweenEngine.LateUpdate",
                                        "TweenEngine.OnDestroy", "TweenEngine.OnEnable", "TweenEngine.Start",
                                        "TweenEngine.Update"}));
}
