#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Bindings/tests/support/FakePhysics.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Time/TimeManager.h"
#include "managed/engine/Transform.h"

namespace
{
testing::Environment* const s_Engine =
    testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment({&RegisterPhysicsStandInClasses}));

TessalyEngine::GameObject* Managed(GameObject* native)
{
    return static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(native));
}

// The native object's managed side, kept among the objects the test destroys.
TessalyEngine::GameObject* Kept(std::vector<TessalyEngine::GameObject*>& made, GameObject* native)
{
    TessalyEngine::GameObject* object = Managed(native);
    made.push_back(object);
    return object;
}
} // namespace

namespace Game
{
namespace
{
// A screen of a size the test chooses.
class FixedScreen : public ScreenManager
{
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    int width = 0;
    int height = 0;
};
} // namespace

struct UiToolkitTest::Physics
{
    FixedScreen* screen = nullptr;
    FakeRaycast raycast;
    FakePhysics2D physics2D;
    std::vector<std::unique_ptr<RenderSurfaceBase>> surfaces;
};

UiToolkitTest::UiToolkitTest() : m_Physics(std::make_unique<Physics>())
{
    SetRaycastInterface(&m_Physics->raycast);
    SetPhysicsInterfaceInstance(&m_Physics->raycast);
    SetPhysics2DInterface(&m_Physics->physics2D);
}

UiToolkitTest::~UiToolkitTest()
{
    for (auto it = made.rbegin(); it != made.rend(); ++it)
    {
        if (TessalyEngine::Object::IsAlive(*it))
            TessalyEngine::Object::DestroyImmediate(*it);
    }
    if (m_Physics->screen != nullptr)
        ReleaseScreenManager();
    SetRaycastInterface(nullptr);
    SetPhysicsInterfaceInstance(nullptr);
    SetPhysics2DInterface(nullptr);
}

void UiToolkitTest::StepClock(double seconds)
{
    world.SetRealTime(seconds);
    static_cast<TimeManager*>(GameManagerByIndex(kTimeManager))->Update();
}

void UiToolkitTest::SetScreenSize(int width, int height)
{
    if (m_Physics->screen == nullptr)
    {
        ASSERT_EQ(ScreenManagerInstancePtr(), nullptr);
        m_Physics->screen = new FixedScreen();
        InitScreenManager(m_Physics->screen);
    }
    m_Physics->screen->width = width;
    m_Physics->screen->height = height;
}

float UiToolkitTest::GetMaximumFrameTime() const
{
    return static_cast<TimeManager*>(GameManagerByIndex(kTimeManager))->GetMaximumDeltaTime();
}

void UiToolkitTest::SetMaximumFrameTime(float seconds)
{
    static_cast<TimeManager*>(GameManagerByIndex(kTimeManager))->SetMaximumDeltaTime(seconds);
}

void UiToolkitTest::MoveMouse(float x, float y)
{
    world.Input().SetPointerPosition(Vector2f(x, y));
}

void UiToolkitTest::SetMouseButton(int button, bool held)
{
    constexpr int32_t kFirstMouseButtonKey = 323;
    world.Input().SetKeyState(kFirstMouseButtonKey + button, held);
}

void UiToolkitTest::EndInputFrame()
{
    world.Input().ClearPerFrameStates();
}

TessalyEngine::GameObject* UiToolkitTest::Make(const char* name, TessalyEngine::GameObject* parent)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    made.push_back(object);
    return object;
}

TessalyEngine::Camera* UiToolkitTest::MakeCamera(const char* name, float depth, int width, int height)
{
    GameObject* native = CreateGameObjectWithComponents(name, "Transform", "Camera", nullptr);
    TessalyEngine::GameObject* object = Kept(made, native);
    auto& camera = static_cast<Camera&>(native->GetComponentAtIndex(1));
    auto& surface = *m_Physics->surfaces.emplace_back(std::make_unique<RenderSurfaceBase>());
    surface.width = width;
    surface.height = height;
    RenderSurfaceBase* colors[1] = {&surface};
    RenderTexture* owners[1] = {nullptr};
    camera.SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
    camera.ResetAspect();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(static_cast<float>(height) * 0.5f);
    camera.SetDepth(depth);
    auto* managed = object->GetComponent<TessalyEngine::Camera>();
    PlaceCamera(managed, TessalyEngine::Vector3(0.0f, 0.0f, -10.0f), TessalyEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    return managed;
}

void UiToolkitTest::PlaceCamera(TessalyEngine::Camera* camera, TessalyEngine::Vector3 position,
                                TessalyEngine::Quaternion rotation)
{
    camera->GetTransform()->SetPosition(position);
    camera->GetTransform()->SetRotation(rotation);
    static_cast<Camera*>(camera->GetCachedPtr())->OnTransformChanged();
}

TessalyEngine::GameObject* UiToolkitTest::MakeBox(const char* name, TessalyEngine::Vector3 center,
                                                  TessalyEngine::Vector3 halfSize, TessalyEngine::GameObject* parent)
{
    GameObject* native = CreateGameObjectWithComponents(name, "Transform", "BoxCollider", nullptr);
    TessalyEngine::GameObject* object = Kept(made, native);
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    object->GetTransform()->SetPosition(center);
    auto& collider = static_cast<StandInBoxCollider&>(native->GetComponentAtIndex(1));
    m_Physics->raycast.boxes.push_back(
        {Vector3f(center.x, center.y, center.z), Vector3f(halfSize.x, halfSize.y, halfSize.z), &collider});
    return object;
}

TessalyEngine::GameObject* UiToolkitTest::MakeBody(const char* name)
{
    return Kept(made, CreateGameObjectWithComponents(name, "Transform", "Rigidbody", nullptr));
}

TessalyEngine::GameObject* UiToolkitTest::MakeSphere(const char* name)
{
    return Kept(made, CreateGameObjectWithComponents(name, "Transform", "SphereCollider", nullptr));
}

TessalyEngine::GameObject* UiToolkitTest::MakeCircle(const char* name, float x, float y, float radius)
{
    GameObject* native = CreateGameObjectWithComponents(name, "Transform", "BoxCollider2D", nullptr);
    TessalyEngine::GameObject* object = Kept(made, native);
    auto& collider = native->GetComponentAtIndex(1);
    m_Physics->physics2D.circles.push_back({Vector2f(x, y), radius, &collider});
    return object;
}

int UiToolkitTest::PhysicsQueries() const
{
    return m_Physics->raycast.queries + m_Physics->physics2D.queries;
}

float UiToolkitTest::LastRayLength() const
{
    return m_Physics->raycast.lastMaxDistance;
}
} // namespace Game
