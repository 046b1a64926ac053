#include "managed/ui/tests/UiTestWorld.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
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

TessalyEngine::GameObject* Managed(::GameObject* native)
{
    return static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(native));
}

bool& MousePresent()
{
    static bool present = false;
    return present;
}

bool AnswerMousePresent()
{
    return MousePresent();
}
} // namespace

namespace TessalyEngine::UI::testing
{
namespace
{
// A screen that keeps the cursor lock a test asks for, as desktop screens do.
class LockingScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 200; }
    int GetHeight() const override { return 100; }
    int GetCursorLockState() const override { return lockState; }
    void SetCursorLockState(int state) override { lockState = state; }
    int lockState = 0;
};
} // namespace

struct UiTest::Physics
{
    bool ownsScreen = false;
    FakeRaycast raycast;
    FakePhysics2D physics2D;
    std::vector<std::unique_ptr<RenderSurfaceBase>> surfaces;
    std::vector<Touch> touches;
};

std::vector<std::string>& Received()
{
    static std::vector<std::string> received;
    return received;
}

UiTest::UiTest() : m_Physics(std::make_unique<Physics>())
{
    Received().clear();
    // Registered before any module asks, since the managed wrapper keeps the first function it finds.
    MousePresent() = false;
    pravix::RegisterInternalCall("TessalyEngine.Input::get_mousePresent",
                                 reinterpret_cast<const void*>(&AnswerMousePresent));
    SetRaycastInterface(&m_Physics->raycast);
    SetPhysicsInterfaceInstance(&m_Physics->raycast);
    SetPhysics2DInterface(&m_Physics->physics2D);
}

UiTest::~UiTest()
{
    for (auto it = made.rbegin(); it != made.rend(); ++it)
    {
        if (Object::IsAlive(*it))
            Object::DestroyImmediate(*it);
    }
    if (m_Physics->ownsScreen)
        ReleaseScreenManager();
    SetRaycastInterface(nullptr);
    SetPhysicsInterfaceInstance(nullptr);
    SetPhysics2DInterface(nullptr);
}

void UiTest::StepClock(double seconds)
{
    world.SetRealTime(seconds);
    static_cast<TimeManager*>(GameManagerByIndex(kTimeManager))->Update();
}

void UiTest::AttachMouse(bool present)
{
    MousePresent() = present;
}

void UiTest::MoveMouse(float x, float y)
{
    world.MovePointer(x, y);
}

void UiTest::SetMouseButton(int button, bool held)
{
    constexpr int32_t kFirstMouseButtonKey = 323;
    world.Input().SetKeyState(kFirstMouseButtonKey + button, held);
}

void UiTest::SetComposition(const char* text)
{
    world.Input().SetCompositionString(EngineString(text));
}

void UiTest::HoldKey(const char* keyName, bool held)
{
    world.HoldKeyNamed(keyName, held);
    world.Input().UpdateAxes(0.0f);
}

void UiTest::DefineKeyAxis(const char* name, const char* negative, const char* positive)
{
    InputAxis axis;
    axis.m_Name = name;
    axis.negativeButton = negative;
    axis.positiveButton = positive;
    axis.gravity = 1000.0f;
    axis.sensitivity = 1000.0f;
    axis.snap = true;
    world.Input().GetAxes().push_back(axis);
}

void UiTest::SetTouch(int fingerId, float x, float y, TouchPhase phase)
{
    Touch touch;
    touch.m_FingerId = fingerId;
    touch.m_Position = Vector2(x, y);
    touch.m_Phase = phase;
    m_Physics->touches.assign(1, touch);
    world.SetTouches(m_Physics->touches.data(), m_Physics->touches.size());
}

void UiTest::ClearTouches()
{
    m_Physics->touches.clear();
    world.SetTouches(nullptr, 0);
}

void UiTest::LockCursor()
{
    if (!m_Physics->ownsScreen)
    {
        ASSERT_EQ(ScreenManagerInstancePtr(), nullptr);
        InitScreenManager(new LockingScreen());
        m_Physics->ownsScreen = true;
    }
    ScreenManagerInstancePtr()->SetCursorLockState(1);
}

void UiTest::DefineFrontSortingLayer()
{
    const std::vector<SortingLayerEntry> layers = {{LabelledString("Default", kMemString), 0},
                                                   {LabelledString("Front", kMemString), 7}};
    TagManagerInstance()->ApplyStoredNames(nullptr, nullptr, &layers);
}

void UiTest::EndInputFrame()
{
    world.EndFrame();
}

GameObject* UiTest::Make(const char* name, GameObject* parent)
{
    auto* object = pravix::NewObject<GameObject>(pravix::Str(name));
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    made.push_back(object);
    return object;
}

Camera* UiTest::MakeCamera(const char* name, float depth)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    ::GameObject* native = CreateGameObjectWithComponents(name, "Transform", "Camera", nullptr);
    GameObject* object = Managed(native);
    made.push_back(object);
    auto& camera = static_cast<::Camera&>(native->GetComponentAtIndex(1));
    auto& surface = *m_Physics->surfaces.emplace_back(std::make_unique<RenderSurfaceBase>());
    surface.width = kWidth;
    surface.height = kHeight;
    RenderSurfaceBase* colors[1] = {&surface};
    RenderTexture* owners[1] = {nullptr};
    camera.SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
    camera.ResetAspect();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(static_cast<float>(kHeight) * 0.5f);
    camera.SetDepth(depth);
    object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    camera.OnTransformChanged();
    return object->GetComponent<Camera>();
}

GameObject* UiTest::MakeBox(const char* name, Vector3 center, Vector3 halfSize, GameObject* parent)
{
    ::GameObject* native = CreateGameObjectWithComponents(name, "Transform", "BoxCollider", nullptr);
    GameObject* object = Managed(native);
    made.push_back(object);
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    object->GetTransform()->SetPosition(center);
    auto& collider = static_cast<StandInBoxCollider&>(native->GetComponentAtIndex(1));
    m_Physics->raycast.boxes.push_back(
        {Vector3f(center.x, center.y, center.z), Vector3f(halfSize.x, halfSize.y, halfSize.z), &collider});
    return object;
}

GameObject* UiTest::MakeCircle(const char* name, float x, float y, float radius)
{
    ::GameObject* native = CreateGameObjectWithComponents(name, "Transform", "BoxCollider2D", nullptr);
    GameObject* object = Managed(native);
    made.push_back(object);
    auto& collider = native->GetComponentAtIndex(1);
    m_Physics->physics2D.circles.push_back({Vector2f(x, y), radius, &collider});
    return object;
}
} // namespace TessalyEngine::UI::testing
