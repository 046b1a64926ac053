#include <gtest/gtest.h>

#include "managed/engine/tests/ScriptMessageTable.h"

// Every UI component has the life-cycle hooks of its base; raycasters register while enabled, modules
// join their event system's list while enabled, and the event system runs input every frame and pauses
// on a desktop system's focus loss; graphics follow their canvas and mark themselves
// dirty, and mesh effects rebuild their graphic as they come and go.
TEST(UiScriptMessageTable, TheEngineSendsTheseMessagesToTheUiPackage)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/ui/"),
              (std::vector<std::string>{"EventSystem.OnApplicationFocus",
                                        "EventSystem.OnDisable",
                                        "EventSystem.OnEnable",
                                        "EventSystem.Update",
                                        "InputModuleBase.OnDisable",
                                        "InputModuleBase.OnEnable",
                                        "MeshEffectBase.OnDidApplyAnimationProperties",
                                        "MeshEffectBase.OnDisable",
                                        "MeshEffectBase.OnEnable",
                                        "RaycasterBase.OnDisable",
                                        "RaycasterBase.OnEnable",
                                        "UiBehaviourBase.Awake",
                                        "UiBehaviourBase.OnBeforeTransformParentChanged",
                                        "UiBehaviourBase.OnCanvasGroupChanged",
                                        "UiBehaviourBase.OnCanvasHierarchyChanged",
                                        "UiBehaviourBase.OnDestroy",
                                        "UiBehaviourBase.OnDidApplyAnimationProperties",
                                        "UiBehaviourBase.OnDisable",
                                        "UiBehaviourBase.OnEnable",
                                        "UiBehaviourBase.OnRectTransformDimensionsChange",
                                        "UiBehaviourBase.OnTransformParentChanged",
                                        "UiBehaviourBase.Start",
                                        "UiGraphicBase.OnBeforeTransformParentChanged",
                                        "UiGraphicBase.OnCanvasHierarchyChanged",
                                        "UiGraphicBase.OnDidApplyAnimationProperties",
                                        "UiGraphicBase.OnDisable",
                                        "UiGraphicBase.OnEnable",
                                        "UiGraphicBase.OnRectTransformDimensionsChange",
                                        "UiGraphicBase.OnTransformParentChanged"}));
}
