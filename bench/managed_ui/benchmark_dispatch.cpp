#include <benchmark/benchmark.h>

#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Bindings/tests/support/FakePhysics.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "bench/managed_ui/UiBenchWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Touch.h"
#include "managed/engine/Transform.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/modules/StandaloneInputModule.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/system/EventSystem.h"

namespace managedui
{
// Counts the presses it receives.
class BenchHandler : public TessalyEngine::PravixBehaviour, public TessalyEngine::UI::PointerDownHandler
{
    PRAVIX_OBJECT(BenchHandler, TessalyEngine::PravixBehaviour)
public:
    BenchHandler() = default;
    void HandlePointerDown(TessalyEngine::UI::PointerEventRecord*) override { presses++; }
    int64_t presses = 0;
};
} // namespace managedui

PRAVIX_DEFINE_CLASS(managedui::BenchHandler, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                    "BenchHandler")
{
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
}

namespace managedui
{
namespace
{
constexpr int kEvents = 10000;

TessalyEngine::GameObject* Managed(::GameObject* native)
{
    return static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(native));
}

// The engine started once with the UI image, the bindings' test physics, an orthographic camera with a
// physics raycaster over a 200 x 100 screen, an event system with a standalone module, and a box with a
// handler under the screen's centre. Never torn down: the process ends.
struct Scene
{
    ManagedEngineWorld* world;
    BenchHandler* handler;
    TessalyEngine::UI::EventSystem* events;
    pravix::Ref<TessalyEngine::UI::PointerEventRecord> record;
};

Scene& EnsureScene()
{
    static Scene* scene = nullptr;
    if (scene != nullptr)
        return *scene;
    static RegisteredClassesEnvironment classes({&RegisterPhysicsStandInClasses});
    InitCleanupRegistry::Global().ExecuteInitializations();
    classes.SetUp();
    static ManagedEngineWorld* world = new ManagedEngineWorld({TESSALY_UI_IMAGE});
    static FakeRaycast physics;
    SetRaycastInterface(&physics);
    SetPhysicsInterfaceInstance(&physics);

    ::GameObject* nativeCamera = CreateGameObjectWithComponents("camera", "Transform", "Camera", nullptr);
    auto& camera = static_cast<::Camera&>(nativeCamera->GetComponentAtIndex(1));
    static RenderSurfaceBase surface{};
    surface.width = 200;
    surface.height = 100;
    RenderSurfaceBase* colors[1] = {&surface};
    RenderTexture* owners[1] = {nullptr};
    camera.SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
    camera.ResetAspect();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(50.0f);
    TessalyEngine::GameObject* cameraObject = Managed(nativeCamera);
    cameraObject->GetTransform()->SetPosition(TessalyEngine::Vector3(0.0f, 0.0f, -10.0f));
    camera.OnTransformChanged();
    cameraObject->AddComponent<TessalyEngine::UI::PhysicsRaycaster>();

    ::GameObject* nativeBox = CreateGameObjectWithComponents("box", "Transform", "BoxCollider", nullptr);
    auto& collider = static_cast<StandInBoxCollider&>(nativeBox->GetComponentAtIndex(1));
    physics.boxes.push_back({Vector3f(0.0f, 0.0f, 0.0f), Vector3f(5.0f, 5.0f, 1.0f), &collider});
    auto* handler = Managed(nativeBox)->AddComponent<BenchHandler>();

    auto* events = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("events"))
                       ->AddComponent<TessalyEngine::UI::EventSystem>();
    events->GetGameObject()->AddComponent<TessalyEngine::UI::StandaloneInputModule>();
    static TessalyEngine::Touch touch{};
    touch.m_Position = TessalyEngine::Vector2(100.0f, 50.0f);
    touch.m_Phase = TessalyEngine::kTouchPhaseStationary;
    world->SetTouches(&touch, 1);
    scene = new Scene{world, handler, events, pravix::NewObject<TessalyEngine::UI::PointerEventRecord>(events)};
    return *scene;
}
} // namespace

ManagedEngineWorld& EnsureUiWorld()
{
    return *EnsureScene().world;
}

void DispatchPointerDowns(benchmark::State& state)
{
    Scene& scene = EnsureScene();
    TessalyEngine::GameObject* target = scene.handler->GetGameObject();
    const auto down = TessalyEngine::UI::EventDispatch::GetDownFunction();
    for (auto _ : state)
    {
        for (int i = 0; i < kEvents; i++)
            TessalyEngine::UI::EventDispatch::Execute<TessalyEngine::UI::PointerDownHandler>(target, scene.record,
                                                                                             down);
    }
    benchmark::DoNotOptimize(scene.handler->presses);
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void DirectPointerDowns(benchmark::State& state)
{
    Scene& scene = EnsureScene();
    TessalyEngine::UI::PointerDownHandler* handler = scene.handler;
    for (auto _ : state)
    {
        for (int i = 0; i < kEvents; i++)
        {
            handler->HandlePointerDown(scene.record);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(scene.handler->presses);
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// A frame of the current event system with a touch held still on the box: module tick and activation,
// the selection's update, and the touch's raycast, hover and drag steps. The counter is the managed
// allocations of one warm frame.
void SteadyFrame(benchmark::State& state)
{
    Scene& scene = EnsureScene();
    for (int warm = 0; warm < 3; warm++)
        scene.events->Update();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        const uint64_t before = pravix::ThreadAllocationCount();
        scene.events->Update();
        allocations = pravix::ThreadAllocationCount() - before;
    }
    state.counters["managed_allocations"] = static_cast<double>(allocations);
}
} // namespace managedui

BENCHMARK(managedui::DispatchPointerDowns)->Name("UiDispatch/PointerDowns/10000");
BENCHMARK(managedui::DirectPointerDowns)->Name("UiDispatch/DirectCalls/10000");
BENCHMARK(managedui::SteadyFrame)->Name("UiEventSystem/SteadyFrame");
