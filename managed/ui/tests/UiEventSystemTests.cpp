#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/modules/InputModuleBase.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/system/EventSystem.h"
#include "managed/ui/tests/Recorder.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
// A module whose support and wish the test sets, counting what the event system asks of it.
class ProbeModule : public InputModuleBase
{
    PRAVIX_OBJECT(ProbeModule, InputModuleBase)
public:
    ProbeModule() = default;
    bool IsModuleSupported() override { return supported; }
    bool ShouldActivate() override { return wants && InputModuleBase::ShouldActivate(); }
    void ActivateModule() override { activations++; }
    void UpdateModule() override { ticks++; }
    void Process() override { processed++; }

    bool supported = true;
    bool wants = false;
    int activations = 0;
    int ticks = 0;
    int processed = 0;
};
} // namespace TessalyEngine::UI::testing

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::ProbeModule, TessalyEngine::UI::InputModuleBase, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestProbeModule")
{
}

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

class UiEventSystemTest : public UiTest
{
protected:
    EventSystem* MakeSystem(const char* name = "events") { return MakeWith<EventSystem>(name); }
};

TEST_F(UiEventSystemTest, RaycastersRegisterOnceInTheOrderTheyWereEnabled)
{
    auto* first = MakeWith<PhysicsRaycaster>("first");
    auto* second = MakeWith<PhysicsRaycaster>("second");
    RaycasterRegistry::RaycasterList* list = RaycasterRegistry::GetRaycasters();
    first->OnEnable();
    ASSERT_EQ(list->Count(), 2);
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ((*list)[0].Get(), second);
    EXPECT_EQ((*list)[1].Get(), first);
    second->SetEnabled(false);
    second->OnDisable();
    EXPECT_EQ(list->Count(), 1);
}

TEST_F(UiEventSystemTest, TheFirstSupportedModuleThatWantsActivationWinsAndProcessesFromTheNextFrame)
{
    EventSystem* system = MakeSystem();
    auto* unsupported = system->GetGameObject()->AddComponent<ProbeModule>();
    auto* first = system->GetGameObject()->AddComponent<ProbeModule>();
    auto* second = system->GetGameObject()->AddComponent<ProbeModule>();
    unsupported->supported = false;
    unsupported->wants = true;
    first->wants = true;
    second->wants = true;
    system->Update();
    EXPECT_EQ(system->GetCurrentModule(), first);
    EXPECT_EQ(first->processed, 0);
    EXPECT_EQ(second->ticks, 1);
    system->Update();
    EXPECT_EQ(first->processed, 1);
    EXPECT_EQ(second->activations, 0);
}

TEST_F(UiEventSystemTest, ASoleSupportedModuleIsActivatedWithoutWantingIt)
{
    EventSystem* system = MakeSystem();
    EXPECT_FALSE(system->IsPointerOverObject());
    auto* module = system->GetGameObject()->AddComponent<ProbeModule>();
    system->Update();
    EXPECT_EQ(system->GetCurrentModule(), module);
    EXPECT_EQ(module->activations, 1);
}

TEST_F(UiEventSystemTest, ASecondEventSystemNeitherTicksNorProcesses)
{
    MakeSystem("current");
    EventSystem* second = MakeSystem("second");
    auto* module = second->GetGameObject()->AddComponent<ProbeModule>();
    module->wants = true;
    second->Update();
    second->Update();
    EXPECT_EQ(module->ticks, 0);
    EXPECT_EQ(module->processed, 0);
    EXPECT_EQ(second->GetCurrentModule(), nullptr);
}

TEST_F(UiEventSystemTest, SelectionSendsDeselectAndSelectOnlyOnAChange)
{
    EventSystem* system = MakeSystem();
    GameObject* a = Make("a");
    auto* recorder = a->AddComponent<Recorder>();
    GameObject* b = Make("b");
    b->AddComponent<Recorder>();
    system->SetSelected(a);
    system->SetSelected(a);
    EXPECT_EQ(Received(), Strings{"a.Select"});

    std::function<void(BaseEventRecord*)> reselect = [&](BaseEventRecord*) { system->SetSelected(b); };
    recorder->actOn = "Deselect";
    recorder->action = &reselect;
    ExpectLoggedLine("Attempting to select b while already selecting an object.");
    LogCapture log;
    system->SetSelected(nullptr);
    EXPECT_EQ(system->GetCurrentSelected(), nullptr);
    EXPECT_EQ(Received(), (Strings{"a.Select", "a.Deselect"}));
    EXPECT_TRUE(log.Contains("select b "));
}

TEST_F(UiEventSystemTest, ResultsSortByCameraDepthThenOrderDepthDistanceAndIndex)
{
    auto* near = MakeCamera("near", 0.0f)->GetGameObject()->AddComponent<PhysicsRaycaster>();
    auto* far = MakeCamera("far", 1.0f)->GetGameObject()->AddComponent<PhysicsRaycaster>();
    GameObject* hit = Make("hit");
    auto result = [&](RaycasterBase* module, int order, int depth, float distance, float index)
    {
        RaycastResult r;
        r.module = module;
        r.m_GameObject = hit;
        r.sortingOrder = order;
        r.depth = depth;
        r.distance = distance;
        r.index = index;
        return r;
    };
    struct Case
    {
        RaycastResult first, second;
    };
    const Case cases[] = {
        {result(far, 0, 0, 9.0f, 1.0f), result(near, 5, 5, 1.0f, 0.0f)},
        {result(near, 2, 0, 9.0f, 1.0f), result(near, 1, 5, 1.0f, 0.0f)},
        {result(near, 0, 3, 9.0f, 1.0f), result(near, 0, 2, 1.0f, 0.0f)},
        {result(near, 0, 0, 1.0f, 1.0f), result(near, 0, 0, 2.0f, 0.0f)},
        {result(near, 0, 0, 1.0f, 0.0f), result(near, 0, 0, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(EventSystem::CompareRaycastResults(c.first, c.second), -1);
        EXPECT_EQ(EventSystem::CompareRaycastResults(c.second, c.first), 1);
    }
}
} // namespace
} // namespace TessalyEngine::UI::testing
