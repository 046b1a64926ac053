#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// The lifecycle component, the input module, the test panel, the touch manager and the touch controls hear engine
// messages; the input manager gets focus, pause and scene loads from the lifecycle component.
TEST(HelmScriptMessageTable, TheLifecycleComponentAndTheTouchPartsReceiveMessages)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/input/"),
              (std::vector<std::string>{"HelmInputModule.Update",
                                        "HelmManager.FixedUpdate",
                                        "HelmManager.OnApplicationFocus",
                                        "HelmManager.OnApplicationPause",
                                        "HelmManager.OnApplicationQuit",
                                        "HelmManager.OnDisable",
                                        "HelmManager.OnEnable",
                                        "HelmManager.Update",
                                        "HelmTestPanel.OnDestroy",
                                        "HelmTestPanel.OnDrawGizmos",
                                        "HelmTestPanel.OnGUI",
                                        "HelmTestPanel.Start",
                                        "HelmTestPanel.Update",
                                        "HelmTouchButton.Update",
                                        "HelmTouchControl.Awake",
                                        "HelmTouchControl.OnDestroy",
                                        "HelmTouchManager.Awake",
                                        "HelmTouchManager.OnDestroy",
                                        "HelmTouchManager.Start",
                                        "HelmTouchManager.Update",
                                        "HelmTouchStick.Update",
                                        "HelmTouchSwipe.Update",
                                        "HelmTouchTrack.Update"}));
}
