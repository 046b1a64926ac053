#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourListNode.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Transform/Transform.h"

// A behaviour that takes part in all three passes under one execution order and logs its calls.
class TestBehaviour : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(TestBehaviour)

public:
    TestBehaviour(MemLabel label, ObjectCreationMode creationMode);
    ~TestBehaviour() override;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    int32_t executionOrder = 0;
    std::string label;
    int registerCalls = 0;
    int unregisterCalls = 0;
    // Runs inside the update pass call, after it is logged.
    std::function<void()> onUpdate;

    // "<label>:<pass>" for every pass call of every test behaviour.
    static std::vector<std::string> s_Calls;

private:
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedNode;
    BehaviourListNode m_LateNode;
};

// Stand-ins named as the classes the component rules mention.
#define GAMECODE_TEST_COMPONENT(Name, Base)                                                                            \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
        TESSALY_DECLARE_OBJECT_CLASS(Name)                                                                             \
                                                                                                                       \
    public:                                                                                                            \
        Name(MemLabel label, ObjectCreationMode creationMode) : Base(label, creationMode) {}                           \
    };

GAMECODE_TEST_COMPONENT(TestCamera, TestBehaviour)
GAMECODE_TEST_COMPONENT(TestFlareLayer, TestBehaviour)
GAMECODE_TEST_COMPONENT(TestLight, TestBehaviour)
GAMECODE_TEST_COMPONENT(TestRenderer, Tessaly::Component)
GAMECODE_TEST_COMPONENT(TestMeshRenderer, TestRenderer)
GAMECODE_TEST_COMPONENT(TestSpriteRenderer, TestRenderer)
GAMECODE_TEST_COMPONENT(TestMeshFilter, Tessaly::Component)
GAMECODE_TEST_COMPONENT(TestRigidbody, Tessaly::Component)
GAMECODE_TEST_COMPONENT(TestRigidbody2D, Tessaly::Component)
GAMECODE_TEST_COMPONENT(TestCollider, Tessaly::Component)
GAMECODE_TEST_COMPONENT(TestBoxCollider, TestCollider)
GAMECODE_TEST_COMPONENT(TestCollider2D, Tessaly::Component)
GAMECODE_TEST_COMPONENT(TestBoxCollider2D, TestCollider2D)
GAMECODE_TEST_COMPONENT(TestAudioBehaviour, TestBehaviour)
GAMECODE_TEST_COMPONENT(TestAudioSource, TestAudioBehaviour)
GAMECODE_TEST_COMPONENT(TestAudioFilter, TestBehaviour)
// The script component's class, for the script rules against a fake scripting bridge.
GAMECODE_TEST_COMPONENT(TestPravixBehaviour, TestBehaviour)

// Records every "OnDidAddComponent" it receives, as the added component's class name, process-wide.
GAMECODE_TEST_COMPONENT(TestAddRecorder, Tessaly::Component)
extern std::vector<std::string> g_AddedComponentMessages;
// When set, the recorder destroys every component whose addition it hears of.
extern bool g_DestroyAddedComponents;
// Renumbers the messages with the engine's handlers, with or without the recorder's handler.
void RebuildMessageRegistry(bool withAddRecorder);

// Runs a test's code when its game object deactivates it.
class TestDeactivationHook : public TestComponent
{
    TESSALY_DECLARE_OBJECT_CLASS(TestDeactivationHook)

public:
    TestDeactivationHook(MemLabel label, ObjectCreationMode creationMode) : TestComponent(label, creationMode) {}
    void OnDeactivate(DeactivateOperation operation) override
    {
        TestComponent::OnDeactivate(operation);
        if (onDeactivate)
            onDeactivate();
    }
    std::function<void()> onDeactivate;
};

// A component with a value and a reference, transferred like any engine class.
class TestReferenceHolder : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(TestReferenceHolder)

public:
    TestReferenceHolder(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    int32_t value = 0;
    Object* target = nullptr;
    std::vector<int> awakeModes;
    void AwakeAfterLoad(AwakeMode awakeMode) override { awakeModes.push_back(awakeMode); }
};

// Clocks the tests set by hand.
class FakeGameTime : public GameTimeService
{
public:
    FakeGameTime() { SetGameTimeService(this); }
    ~FakeGameTime() override { SetGameTimeService(nullptr); }

    double GetCurrentTime() override { return now; }
    double GetFrameTime() override { return frame; }
    double GetFixedTime() override { return fixed; }
    int32_t GetFrameCount() override { return frameCount; }
    float GetInvDeltaTime() override { return inverseDelta; }

    double now = 0.0;
    double frame = 0.0;
    double fixed = 0.0;
    int32_t frameCount = 0;
    float inverseDelta = 0.0f;
};

// Makes the child's transform the last child of the parent's.
void ParentTo(GameObject& child, GameObject& parent);
// Destroys a game object and its components without the destroy checks (test clean-up); its children
// must be gone already.
void DestroyTestGameObject(GameObject* gameObject);

// The game-code test classes, for the test binary's class registration before numbering.
void RegisterGameCodeTestClasses();
