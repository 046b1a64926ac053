#include "UiToolkitBenchWorld.h"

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
#include "managed/engine/Camera.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace uitoolkitbench
{
namespace
{
TessalyEngine::GameObject* Managed(GameObject* native)
{
    return static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(native));
}

Game::UICamera* MakeCamera()
{
    GameObject* native = CreateGameObjectWithComponents("camera", "Transform", "Camera", nullptr);
    auto& camera = static_cast<Camera&>(native->GetComponentAtIndex(1));
    static RenderSurfaceBase surface{};
    surface.width = 200;
    surface.height = 100;
    RenderSurfaceBase* colors[1] = {&surface};
    RenderTexture* owners[1] = {nullptr};
    camera.SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
    camera.ResetAspect();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(50.0f);
    TessalyEngine::GameObject* object = Managed(native);
    object->GetTransform()->SetPosition(TessalyEngine::Vector3(0.0f, 0.0f, -10.0f));
    camera.OnTransformChanged();
    return object->AddComponent<Game::UICamera>();
}
} // namespace

TessalyEngine::GameObject* MakeObject(const char* name)
{
    return pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
}

const BenchScene& EnsureScene()
{
    static BenchScene* scene = nullptr;
    if (scene != nullptr)
        return *scene;
    static RegisteredClassesEnvironment classes({&RegisterPhysicsStandInClasses});
    InitCleanupRegistry::Global().ExecuteInitializations();
    classes.SetUp();
    static ManagedEngineWorld* world = new ManagedEngineWorld();
    (void)world;
    static FakeRaycast physics;
    SetRaycastInterface(&physics);
    SetPhysicsInterfaceInstance(&physics);

    Game::UICamera* events = MakeCamera();
    TessalyEngine::GameObject* panel = MakeObject("panel");
    panel->AddComponent<Game::KitePanel>();
    for (int i = 0; i < kCandidates; i++)
    {
        GameObject* native = CreateGameObjectWithComponents("candidate", "Transform", "BoxCollider", nullptr);
        TessalyEngine::GameObject* candidate = Managed(native);
        candidate->GetTransform()->SetParent(panel->GetTransform());
        candidate->AddComponent<Game::KiteWidget>()->SetDepth((i * 37) % kCandidates);
        auto& collider = static_cast<StandInBoxCollider&>(native->GetComponentAtIndex(1));
        physics.boxes.push_back({Vector3f(0.0f, 0.0f, static_cast<float>(i)), Vector3f(5.0f, 5.0f, 0.4f), &collider});
    }
    TessalyEngine::Camera* camera = events->GetCachedCamera();
    const TessalyEngine::Vector3 point(100.0f, 50.0f, 0.0f);
    scene = new BenchScene{events, point, camera->ScreenPointToRay(point),
                           camera->GetFarClipPlane() - camera->GetNearClipPlane(),
                           camera->GetCullingMask() & events->eventLayerMask};
    return *scene;
}
} // namespace uitoolkitbench
