#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Transform/RectTransform.h"

#define GAMECODE_TEST_RECORD(Name, Base, ClassID, RegisteredName, Abstract)                                            \
    ClassTypeRecord Name::s_TypeRecord;                                                                                \
    void Name::RegisterObjectClass()                                                                                   \
    {                                                                                                                  \
        GetTypeRegistry().RegisterClass(                                                                               \
            MakeClassRegistration<Name>(&Base::s_TypeRecord, ClassID, RegisteredName, "", Abstract));                  \
    }

GAMECODE_TEST_RECORD(TestBehaviour, Behaviour, 330, "TestBehaviour", false)
GAMECODE_TEST_RECORD(TestCamera, TestBehaviour, 20, "Camera", false)
GAMECODE_TEST_RECORD(TestFlareLayer, TestBehaviour, 124, "FlareLayer", false)
GAMECODE_TEST_RECORD(TestAudioSource, TestAudioBehaviour, 82, "AudioSource", false)
GAMECODE_TEST_RECORD(TestLight, TestBehaviour, 108, "Light", false)
GAMECODE_TEST_RECORD(TestRenderer, Tessaly::Component, 25, "Renderer", true)
GAMECODE_TEST_RECORD(TestMeshRenderer, TestRenderer, 23, "MeshRenderer", false)
GAMECODE_TEST_RECORD(TestSpriteRenderer, TestRenderer, 212, "SpriteRenderer", false)
GAMECODE_TEST_RECORD(TestMeshFilter, Tessaly::Component, 33, "MeshFilter", false)
GAMECODE_TEST_RECORD(TestRigidbody, Tessaly::Component, 54, "Rigidbody", false)
GAMECODE_TEST_RECORD(TestRigidbody2D, Tessaly::Component, 50, "Rigidbody2D", false)
GAMECODE_TEST_RECORD(TestCollider, Tessaly::Component, 56, "Collider", true)
GAMECODE_TEST_RECORD(TestBoxCollider, TestCollider, 65, "BoxCollider", false)
GAMECODE_TEST_RECORD(TestCollider2D, Tessaly::Component, 53, "Collider2D", true)
GAMECODE_TEST_RECORD(TestBoxCollider2D, TestCollider2D, 61, "BoxCollider2D", false)
GAMECODE_TEST_RECORD(TestAudioBehaviour, TestBehaviour, 180, "AudioBehaviour", true)
GAMECODE_TEST_RECORD(TestAudioFilter, TestBehaviour, 169, "AudioFilter", false)
GAMECODE_TEST_RECORD(TestPravixBehaviour, TestBehaviour, 114, "PravixBehaviour", false)
GAMECODE_TEST_RECORD(TestAddRecorder, Tessaly::Component, 331, "TestAddRecorder", false)
GAMECODE_TEST_RECORD(TestDeactivationHook, TestComponent, 332, "TestDeactivationHook", false)
GAMECODE_TEST_RECORD(TestReferenceHolder, Tessaly::Component, 333, "TestReferenceHolder", false)

template <class TransferFunction> void TestReferenceHolder::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.Transfer(value, "m_Value");
    TransferObjectReference(transfer, target, "m_Target", 0);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(TestReferenceHolder)

std::vector<std::string> TestBehaviour::s_Calls;
std::vector<std::string> g_AddedComponentMessages;
bool g_DestroyAddedComponents = false;

TestBehaviour::TestBehaviour(MemLabel label, ObjectCreationMode creationMode)
    : Behaviour(label, creationMode), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
{
}

TestBehaviour::~TestBehaviour()
{
    m_UpdateNode.Unlink();
    m_FixedNode.Unlink();
    m_LateNode.Unlink();
}

void TestBehaviour::Update()
{
    s_Calls.push_back(label + ":update");
    if (onUpdate)
        onUpdate();
}

void TestBehaviour::FixedUpdate()
{
    s_Calls.push_back(label + ":fixed");
}

void TestBehaviour::LateUpdate()
{
    s_Calls.push_back(label + ":late");
}

void TestBehaviour::RegisterWithManagers()
{
    registerCalls++;
    BehaviourManagerInstance().AddBehaviour(m_UpdateNode, executionOrder);
    FixedBehaviourManagerInstance().AddBehaviour(m_FixedNode, executionOrder);
    LateBehaviourManagerInstance().AddBehaviour(m_LateNode, executionOrder);
}

void TestBehaviour::UnregisterFromManagers()
{
    unregisterCalls++;
    m_UpdateNode.Unlink();
    m_FixedNode.Unlink();
    m_LateNode.Unlink();
}

void ParentTo(GameObject& child, GameObject& parent)
{
    static_cast<Transform*>(child.FindTransform())->SetParent(static_cast<Transform*>(parent.FindTransform()), 0);
}

void DestroyTestGameObject(GameObject* gameObject)
{
    // Its father's tree keeps no node of a freed transform.
    if (Transform* transform = static_cast<Transform*>(gameObject->FindTransform()))
        transform->RemoveFromParent(true);
    DestroyGameObject(gameObject);
}

namespace gamecodetestsupport
{
void RecordAddedComponent(Object*, int32_t, MessageData* data)
{
    Tessaly::Component* added = data->GetObject<Tessaly::Component>();
    g_AddedComponentMessages.push_back(added != nullptr ? added->GetClassName() : "");
    if (g_DestroyAddedComponents && added != nullptr)
        DestroyObjectChecked(added, true);
}
} // namespace gamecodetestsupport

void RebuildMessageRegistry(bool withAddRecorder)
{
    MessageRegistry& registry = GetMessageRegistry();
    registry.Clear();
    registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
    // The engine's own handlers, as at start-up.
    UI::RectTransform::RegisterMessageHandlers();
    if (withAddRecorder)
        registry.RegisterHandler(*TestAddRecorder::GetStaticTypeRecord(), kOnDidAddComponent,
                                 &gamecodetestsupport::RecordAddedComponent, nullptr);
    registry.BuildSupportMatrix();
}

void RegisterGameCodeTestClasses()
{
    TestBehaviour::RegisterObjectClass();
    TestCamera::RegisterObjectClass();
    TestFlareLayer::RegisterObjectClass();
    TestAudioSource::RegisterObjectClass();
    TestLight::RegisterObjectClass();
    TestRenderer::RegisterObjectClass();
    TestMeshRenderer::RegisterObjectClass();
    TestSpriteRenderer::RegisterObjectClass();
    TestMeshFilter::RegisterObjectClass();
    TestRigidbody::RegisterObjectClass();
    TestRigidbody2D::RegisterObjectClass();
    TestCollider::RegisterObjectClass();
    TestBoxCollider::RegisterObjectClass();
    TestCollider2D::RegisterObjectClass();
    TestBoxCollider2D::RegisterObjectClass();
    TestAudioBehaviour::RegisterObjectClass();
    TestAudioFilter::RegisterObjectClass();
    TestPravixBehaviour::RegisterObjectClass();
    TestAddRecorder::RegisterObjectClass();
    TestDeactivationHook::RegisterObjectClass();
    TestReferenceHolder::RegisterObjectClass();
}
