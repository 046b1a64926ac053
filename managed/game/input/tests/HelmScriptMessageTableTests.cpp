#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The lifecycle component, the input module, the touch manager and the touch controls hear engine messages; the input
// manager gets focus, pause and scene loads from the lifecycle component.
TEST(HelmScriptMessageTable, TheLifecycleComponentAndTheTouchPartsReceiveMessages)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/input/"),
              (std::vector<std::string>{
                  "HelmInputModule.Update", "HelmManager.FixedUpdate", "HelmManager.OnApplicationFocus",
                  "HelmManager.OnApplicationPause", "HelmManager.OnApplicationQuit", "HelmManager.OnDisable",
                  "HelmManager.OnEnable", "HelmManager.Update", "HelmTouchButton.Update", "HelmTouchControl.Awake",
                  "HelmTouchControl.OnDestroy", "HelmTouchManager.Awake", "HelmTouchManager.OnDestroy",
                  "HelmTouchManager.Start", "HelmTouchManager.Update", "HelmTouchStick.Update", "HelmTouchSwipe.Update",
                  "HelmTouchTrack.Update"}));
}
