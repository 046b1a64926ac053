#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/SystemType.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Bindings/MouseEvents.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/SendMouseEvents.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Notes every mouse message it receives, with itself, in one journal.
class MouseWatcher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MouseWatcher, TessalyEngine::PravixBehaviour)
public:
    MouseWatcher() = default;
    PRAVIX_MESSAGE(void, OnMousePress) { Note("Press"); }
    PRAVIX_MESSAGE(void, OnMouseDragging) { Note("Dragging"); }
    PRAVIX_MESSAGE(void, OnMouseClick) { Note("Click"); }
    PRAVIX_MESSAGE(void, OnMouseRelease) { Note("Release"); }
    PRAVIX_MESSAGE(void, OnMouseEntered) { Note("Entered"); }
    PRAVIX_MESSAGE(void, OnMouseHover) { Note("Hover"); }
    PRAVIX_MESSAGE(void, OnMouseLeft) { Note("Left"); }

    static inline std::vector<std::pair<pravix::Object*, const char*>> s_Journal;

private:
    void Note(const char* message) { s_Journal.emplace_back(this, message); }
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::MouseWatcher, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "MouseWatcher") {}

namespace mouseeventtests
{
using TessalyEngine::Vector3;
using Journal = std::vector<std::string>;

// Counts the rays the pass casts into the physics world it passes them on to.
class CountingRaycast : public IRaycast
{
public:
    void CastParticleGroups(const ParticleCollisionQueryGroup*, int32_t, dynamic_array<ParticleCollisionHit>&, int32_t,
                            bool, int32_t, int32_t, bool) override
    {
    }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    bool Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                 float maxDistance) override
    {
        ++queries;
        return world->Raycast(ray, layerMask, queryTriggerInteraction, hit, maxDistance);
    }
    GameObject* GetHitGameObject(const RaycastHit& hit) override { return world->GetHitGameObject(hit); }

    IRaycast* world = nullptr;
    int queries = 0;
};

constexpr int32_t kLeftMouseButton = 323;

// The player loop over scripted game objects "A" and "B" with box colliders side by side
// in front of an orthographic camera on a 400 × 200 screen; the test moves the input manager's mouse.
class MouseEventsThroughThePlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        InitializeEngine();
        EngineUpdateScreenSizeAndOrientation(400, 200, kLandscapeLeft);
        m_World = std::make_unique<ManagedEngineWorld>();
        m_Physics.world = RaycastInterfaceInstance();
        ASSERT_NE(m_Physics.world, nullptr);
        SetRaycastInterface(&m_Physics);
        m_PhysicsManager = Object::Produce(FindTypeByName("PhysicsManager"), 0, kMemBaseObject, kCreateObjectDefault);
        m_PhysicsManager->ResetToDefaults();
        SetGameManagerByIndex(kPhysicsManager, m_PhysicsManager);
        m_Camera = NewCamera("Eye", 0.0f);
        m_A = NewTarget("A", -4.0f);
        m_B = NewTarget("B", 4.0f);
        Game::MouseWatcher::s_Journal.clear();
    }
    void TearDown() override
    {
        SetRaycastInterface(m_Physics.world);
        for (TessalyEngine::GameObject* object : m_Objects)
            TessalyEngine::Object::DestroyImmediate(object);
        SetGameManagerByIndex(kPhysicsManager, nullptr);
        DestroyObjectByInstanceID(m_PhysicsManager->GetInstanceID());
        PlayerLoop();
        Game::MouseWatcher::s_Journal.clear();
        m_World.reset();
        ResetScreenState();
    }

    TessalyEngine::Camera* NewCamera(const char* name, float depth)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        m_Objects.push_back(object);
        auto* camera = object->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        camera->SetDepth(depth);
        camera->SetClearFlags(TessalyEngine::kCameraClearSolidColor);
        return camera;
    }

    Game::MouseWatcher* NewTarget(const char* name, float x)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        m_Objects.push_back(object);
        object->SetLayer(8);
        object->GetTransform()->SetPosition(Vector3(x, 0.0f, 10.0f));
        object->AddComponent<TessalyEngine::BoxCollider>()->SetSize(Vector3(4.0f, 4.0f, 4.0f));
        auto* watcher = static_cast<Game::MouseWatcher*>(
            object->AddComponent(pravix::RuntimeType::Create(Game::MouseWatcher::StaticClass())));
        m_Names[watcher] = name;
        return watcher;
    }

    // The screen point of a world point in front of the camera.
    Vector3 Over(float x) { return m_Camera->WorldToScreenPoint(Vector3(x, 0.0f, 10.0f)); }

    // One frame with the pointer there and the left button held or not; the messages it sent.
    Journal Frame(Vector3 pointer, bool held)
    {
        Game::MouseWatcher::s_Journal.clear();
        m_World->Input().SetPointerPosition(Vector2f(pointer.x, pointer.y));
        m_World->Input().SetKeyState(kLeftMouseButton, held);
        PlayerLoop();
        Journal journal;
        for (const auto& [watcher, message] : Game::MouseWatcher::s_Journal)
            journal.push_back(m_Names[watcher] + "." + message);
        return journal;
    }

    std::unique_ptr<ManagedEngineWorld> m_World;
    CountingRaycast m_Physics;
    Object* m_PhysicsManager = nullptr;
    TessalyEngine::Camera* m_Camera = nullptr;
    Game::MouseWatcher* m_A = nullptr;
    Game::MouseWatcher* m_B = nullptr;
    std::vector<TessalyEngine::GameObject*> m_Objects;
    std::map<pravix::Object*, std::string> m_Names;
};
} // namespace mouseeventtests

using namespace mouseeventtests;

TEST_F(MouseEventsThroughThePlayerLoop, APressDraggedToAnotherObjectReleasesWithoutAClick)
{
    const Vector3 overA = Over(-4.0f), overB = Over(4.0f);
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Entered", "A.Hover"}));
    EXPECT_EQ(Frame(overA, true), (Journal{"A.Press", "A.Hover"}));
    EXPECT_EQ(Frame(overB, true), (Journal{"A.Dragging", "A.Left", "B.Entered", "B.Hover"}));
    EXPECT_EQ(Frame(overB, true), (Journal{"A.Dragging", "B.Hover"}));
    EXPECT_EQ(Frame(overB, false), (Journal{"A.Release", "B.Hover"}));
    EXPECT_EQ(Frame(overB, false), (Journal{"B.Hover"}));
}

TEST_F(MouseEventsThroughThePlayerLoop, APressReleasedOverTheSameObjectClicksBeforeItReleases)
{
    const Vector3 overA = Over(-4.0f), between = Over(0.0f);
    EXPECT_EQ(Frame(overA, true), (Journal{"A.Press", "A.Entered", "A.Hover"}));
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Click", "A.Release", "A.Hover"}));
    // A press on empty space records nothing, so its release sends nothing.
    EXPECT_EQ(Frame(between, true), (Journal{"A.Left"}));
    EXPECT_EQ(Frame(between, false), Journal{});
}

TEST_F(MouseEventsThroughThePlayerLoop, TheGUIUsingTheMouseLeavesWhatWasUnderThePointer)
{
    const Vector3 overA = Over(-4.0f);
    Frame(overA, false);
    const int queries = m_Physics.queries;
    NotifyManagedMouseMoved();
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Left"}));
    EXPECT_EQ(m_Physics.queries, queries) << "no rays while the GUI has the mouse";
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Entered", "A.Hover"})) << "one pass only";
}

TEST_F(MouseEventsThroughThePlayerLoop, ALaterCameraThatMissesClearsTheHitOnlyWhenItClearsTheScreen)
{
    const Vector3 overA = Over(-4.0f);
    TessalyEngine::Camera* front = NewCamera("Front", 1.0f);
    front->SetCullingMask(~(1 << 8));
    front->SetClearFlags(TessalyEngine::kCameraClearDepth);
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Entered", "A.Hover"}));
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Hover"}));
    front->SetClearFlags(TessalyEngine::kCameraClearSolidColor);
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Left"}));
}

// The player always plays, so the build settings decide.
TEST_F(MouseEventsThroughThePlayerLoop, ThePassRunsOnlyWhileTheBuildUsesMouseEvents)
{
    const Vector3 overA = Over(-4.0f);
    m_World->SetUsesOnMouseEvents(false);
    EXPECT_EQ(Frame(overA, false), Journal{});
    EXPECT_EQ(m_Physics.queries, 0);
    m_World->SetUsesOnMouseEvents(true);
    EXPECT_EQ(Frame(overA, false), (Journal{"A.Entered", "A.Hover"}));
}

TEST_F(MouseEventsThroughThePlayerLoop, ASteadyPassAllocatesNothing)
{
    const Vector3 overA = Over(-4.0f);
    m_World->Input().SetPointerPosition(Vector2f(overA.x, overA.y));
    SendManagedMouseEvents();
    SendManagedMouseEvents();
    Game::MouseWatcher::s_Journal.clear();
    const uint64_t before = pravix::ThreadAllocationCount();
    SendManagedMouseEvents();
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
    ASSERT_EQ(Game::MouseWatcher::s_Journal.size(), 1u);
    EXPECT_STREQ(Game::MouseWatcher::s_Journal[0].second, "Hover");
}
