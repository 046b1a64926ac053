#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
TEST(BuiltinMessages, IdsFollowByteWiseNameOrder)
{
    const char* const byID[] = {"ForceRecreateCollider",
                                "OnAnimatorIK",
                                "OnAnimatorMove",
                                "OnAnimatorMoveBuiltin",
                                "OnApplicationFocus",
                                "OnApplicationPause",
                                "OnApplicationQuit",
                                "OnBecameInvisible",
                                "OnBecameVisible",
                                "OnBeforeTransformParentChanged",
                                "OnCanvasGroupChanged",
                                "OnCanvasHierarchyChanged",
                                "OnChangeAudioMixerBypassGroupEffects",
                                "OnChangeAudioMixerBypassSingleEffect",
                                "OnChangeAudioMixerFloat",
                                "OnChangeAudioMixerMute",
                                "OnChangeAudioMixerSolo",
                                "OnCollisionEnter",
                                "OnCollisionEnter2D",
                                "OnCollisionExit",
                                "OnCollisionExit2D",
                                "OnCollisionStay",
                                "OnCollisionStay2D",
                                "OnConnectedToServer",
                                "OnControllerColliderHit",
                                "OnDidAddComponent",
                                "OnDidDeleteMotion",
                                "OnDidModifyAnimatorController",
                                "OnDidModifyAudioMixer",
                                "OnDidModifyAvatar",
                                "OnDidModifyMesh",
                                "OnDidModifyMeshBounds",
                                "OnDidModifyMeshDelete",
                                "OnDidModifyMeshValidity",
                                "OnDidModifyMotion",
                                "OnDidRemoveComponent",
                                "OnDidVelocityChange",
                                "OnDisconnectedFromMasterServer",
                                "OnDisconnectedFromServer",
                                "OnFailedToConnect",
                                "OnFailedToConnectToMasterServer",
                                "OnJointBreak",
                                "OnJointBreak2D",
                                "OnLayersChanged",
                                "OnLevelWasLoaded",
                                "OnMasterServerEvent",
                                "OnMeshFilterChanged",
                                "OnMovieEvent",
                                "OnParticleCollision",
                                "OnParticleTrigger",
                                "OnPlayerConnected",
                                "OnPlayerDisconnected",
                                "OnPostRender",
                                "OnPreCull",
                                "OnPreRender",
                                "OnRectTransformDimensionsChange",
                                "OnRectTransformRemoved",
                                "OnServerInitialized",
                                "OnSetPolygon2D",
                                "OnTerrainChanged",
                                "OnTransformChanged",
                                "OnTransformChildrenChanged",
                                "OnTransformParentChanged",
                                "OnTriggerEnter",
                                "OnTriggerEnter2D",
                                "OnTriggerExit",
                                "OnTriggerExit2D",
                                "OnTriggerStay",
                                "OnTriggerStay2D",
                                "OnWillRenderObject"};
    const MessageRegistry& registry = GetMessageRegistry();
    EXPECT_EQ(registry.GetMessageCount(), 70);
    for (int32_t id = 0; id < 70; id++)
    {
        EXPECT_EQ(registry.MessageIDFromName(byID[id]), id) << byID[id];
        EXPECT_STREQ(registry.MessageName(id), byID[id]);
    }
    EXPECT_EQ(GetMessageDefinitionList()->size(), 71u);
    EXPECT_EQ(kOnDestroyedComponent.messageIndex, -1);
    EXPECT_EQ(registry.MessageIDFromName("OnDestroyedComponent"), -1);
    EXPECT_EQ(kOnTriggerEnter.messageIndex, 63);
    EXPECT_EQ(kOnWillRenderObject.messageIndex, 69);
}

TEST(BuiltinMessages, ParameterTypesResolveByName)
{
    const MessageRegistry& registry = GetMessageRegistry();
    EXPECT_EQ(registry.MessageParameterType(kOnParticleCollision.messageIndex), GameObject::GetStaticTypeRecord());
    EXPECT_EQ(registry.MessageParameterType(kOnDidAddComponent.messageIndex),
              Tessaly::Component::GetStaticTypeRecord());
    EXPECT_STREQ(registry.MessageParameterType(kOnJointBreak.messageIndex)->name, "float");
    EXPECT_STREQ(registry.MessageParameterType(kOnJointBreak2D.messageIndex)->name, "[UNREGISTERED]");
    EXPECT_EQ(registry.MessageParameterType(kOnLayersChanged.messageIndex), nullptr);
    const MessageDef record = registry.MessageRecordAt(kOnServerInitialized.messageIndex);
    EXPECT_STREQ(record.scriptParameterTypeName, "NetworkPlayer");
    EXPECT_EQ(record.options, 1);
}

// Native handlers tag what reached them; the script handler answers for every script message.
void ReceiverHandler(Object* receiver, int32_t messageID, MessageData* data)
{
    static_cast<TestComponent*>(receiver)->messages.emplace_back(messageID, data->value);
}

void OverridingHandler(Object* receiver, int32_t messageID, MessageData* data)
{
    (void)data;
    static_cast<TestComponent*>(receiver)->messages.emplace_back(messageID, -1);
}

void ScriptHandler(Object* receiver, int32_t messageID, MessageData* data)
{
    (void)data;
    static_cast<TestComponent*>(receiver)->messages.emplace_back(messageID, -2);
}

bool ScriptCanHandle(Object* receiver, int32_t messageID, MessageData* data)
{
    (void)receiver;
    (void)data;
    return messageID == kOnTriggerEnter.messageIndex;
}

// Rebuilds the engine's message registry with the test handlers, and without them afterwards.
class MessageDelivery : public testing::Test
{
protected:
    void SetUp() override { Rebuild(true); }
    void TearDown() override { Rebuild(false); }

    static void Rebuild(bool withHandlers)
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.Clear();
        registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
        if (withHandlers)
        {
            registry.RegisterHandler(*TestReceiver::GetStaticTypeRecord(), kOnLayersChanged, &ReceiverHandler, nullptr);
            registry.RegisterHandler(*TestReceiver::GetStaticTypeRecord(), kOnDidRemoveComponent, &ReceiverHandler,
                                     Tessaly::Component::GetStaticTypeRecord());
            registry.RegisterHandler(*TestOverridingReceiver::GetStaticTypeRecord(), kOnLayersChanged,
                                     &OverridingHandler, nullptr);
            registry.RegisterHandler(*TestReceiver::GetStaticTypeRecord(), kOnDidAddComponent, &ReceiverHandler,
                                     FindTypeByName("int"));
            registry.RegisterScriptHandler(*TestScriptBehaviour::GetStaticTypeRecord(), &ScriptHandler,
                                           &ScriptCanHandle);
        }
        LogCapture log;
        registry.BuildSupportMatrix();
        if (withHandlers)
            s_MismatchReported = log.Contains(
                "The message: OnDidAddComponent in the class with type index: " +
                std::to_string(TestReceiver::GetStaticTypeRecord()->runtimeTypeIndex) +
                " uses a parameter type that is different from the message's parameter type: int != Component.");
    }

    static bool s_MismatchReported;
};

bool MessageDelivery::s_MismatchReported = false;

TEST_F(MessageDelivery, ReachesExactlyTheClassesThatHandleEachMessage)
{
    struct Case
    {
        const MessageDef* message;
        const ClassTypeRecord* type;
        int64_t expected; // 0 none, 1 the base handler (argument), -1 the override, -2 the script handler
    };
    const Case cases[] = {
        {&kOnLayersChanged, TestReceiver::GetStaticTypeRecord(), 1},
        {&kOnLayersChanged, TestDerivedReceiver::GetStaticTypeRecord(), 1},
        {&kOnLayersChanged, TestOverridingReceiver::GetStaticTypeRecord(), -1},
        {&kOnLayersChanged, TestComponent::GetStaticTypeRecord(), 0},
        {&kOnLayersChanged, TestScriptBehaviour::GetStaticTypeRecord(), 0},
        {&kOnDidAddComponent, TestReceiver::GetStaticTypeRecord(), 0},
        {&kOnTriggerEnter, TestScriptBehaviour::GetStaticTypeRecord(), -2},
        {&kOnApplicationQuit, TestScriptBehaviour::GetStaticTypeRecord(), -2},
        {&kOnTriggerEnter, TestReceiver::GetStaticTypeRecord(), 0},
        {&kOnTransformChanged, TestScriptBehaviour::GetStaticTypeRecord(), 0},
    };
    EXPECT_TRUE(s_MismatchReported);
    for (const Case& c : cases)
    {
        GameObject* gameObject = NewGameObject("Receiver");
        TestComponent* component =
            static_cast<TestComponent*>(Object::Produce(c.type, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*component);
        MessageData data;
        data.value = 1;
        gameObject->SendMessageToComponents(*c.message, &data);
        if (c.expected == 0)
            EXPECT_TRUE(component->messages.empty()) << c.message->name << " to " << c.type->name;
        else
            EXPECT_EQ(component->messages,
                      (std::vector<std::pair<int32_t, int64_t>>{{c.message->messageIndex, c.expected}}))
                << c.message->name << " to " << c.type->name;
        EXPECT_EQ(gameObject->WillHandleMessage(*c.message), c.expected != 0 && c.message != &kOnApplicationQuit)
            << c.message->name << " to " << c.type->name;
        DestroyGameObject(gameObject);
    }
}

TEST_F(MessageDelivery, SendToObjectAndToTheOwningGameObject)
{
    GameObject* gameObject = NewGameObject("Owner");
    TestReceiver* first = AddTestComponent<TestReceiver>(*gameObject);
    TestReceiver* detached = NewTestObject<TestReceiver>();
    MessageData data;
    data.value = 7;
    SendMessageToObject(detached, kOnLayersChanged, &data);
    detached->SendMessageToGameObject(kOnLayersChanged, &data);
    EXPECT_EQ(detached->messages.size(), 1u);
    first->SendMessageToGameObject(kOnLayersChanged, &data);
    EXPECT_EQ(first->messages.size(), 1u);
    Object::DestroyAndFree(detached);
    DestroyGameObject(gameObject);
}

TEST_F(MessageDelivery, LayerChangesAndRemovalsNotifyTheComponents)
{
    GameObject* gameObject = NewGameObject("Layers");
    TestReceiver* first = AddTestComponent<TestReceiver>(*gameObject);
    TestReceiver* second = AddTestComponent<TestReceiver>(*gameObject);
    gameObject->SetLayer(4);
    gameObject->SetTag(3);
    EXPECT_EQ(first->messages.size(), 2u);
    EXPECT_EQ(second->messages.size(), 2u);

    first->messages.clear();
    second->messages.clear();
    gameObject->RemoveComponentAtIndex(static_cast<size_t>(gameObject->GetComponentIndex(second)));
    EXPECT_EQ(second->GetGameObjectPtr(), nullptr);
    EXPECT_TRUE(second->messages.empty());
    EXPECT_EQ(first->messages,
              (std::vector<std::pair<int32_t, int64_t>>{
                  {kOnDidRemoveComponent.messageIndex, static_cast<int64_t>(reinterpret_cast<intptr_t>(second))}}));
    Object::DestroyAndFree(second);
    DestroyGameObject(gameObject);
}

// Adds a receiver to its game object the first time it is reached.
void AddingHandler(Object* receiver, int32_t messageID, MessageData* data)
{
    ReceiverHandler(receiver, messageID, data);
    TestComponent* component = static_cast<TestComponent*>(receiver);
    if (component->messages.size() == 1)
        AddTestComponent<TestReceiver>(component->GetGameObject());
}

TEST_F(MessageDelivery, ComponentsAddedDuringDeliveryAreReachedInTheSamePass)
{
    MessageRegistry& registry = GetMessageRegistry();
    registry.RegisterHandler(*TestDerivedReceiver::GetStaticTypeRecord(), kOnLayersChanged, &AddingHandler, nullptr);
    registry.BuildSupportMatrix();
    GameObject* gameObject = NewGameObject("Grows");
    AddTestComponent<TestDerivedReceiver>(*gameObject);
    gameObject->SetLayer(2);
    ASSERT_EQ(gameObject->GetComponentCount(), 3u);
    EXPECT_EQ(static_cast<TestComponent&>(gameObject->GetComponentAtIndex(2)).messages.size(), 1u);
    DestroyGameObject(gameObject);
}

TEST_F(MessageDelivery, NothingIsDeliveredBeforeTheMatrixIsBuilt)
{
    MessageRegistry& registry = GetMessageRegistry();
    registry.Clear();
    registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
    registry.RegisterHandler(*TestReceiver::GetStaticTypeRecord(), kOnLayersChanged, &ReceiverHandler, nullptr);
    GameObject* gameObject = NewGameObject("Early");
    TestReceiver* receiver = AddTestComponent<TestReceiver>(*gameObject);
    gameObject->SetLayer(1);
    EXPECT_TRUE(receiver->messages.empty());
    DestroyGameObject(gameObject);
}

TEST(MessageDefinitions, ConflictingRedefinitionsReportAndShareTheFirstId)
{
    static MessageDef first("ZZTestMessage", static_cast<const char*>(nullptr), kSendToScripts);
    static MessageDef second("ZZTestMessage", "int", kSendToScripts | kDontSendToDisabled);
    dynamic_array<MessageDef*>& list = *GetMessageDefinitionList();
    const size_t builtinCount = list.size();
    RegisterMessageDefinition(&first);
    RegisterMessageDefinition(&second);
    MessageRegistry registry;
    LogCapture log;
    registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
    EXPECT_EQ(log.Count("There are conflicting definitions of the message: ZZTestMessage. The parameter of one message "
                        "has to be the same across all definitions of that message."),
              1);
    EXPECT_EQ(log.Count("There are conflicting options of the message: ZZTestMessage"), 1);
    EXPECT_EQ(first.messageIndex, 70);
    EXPECT_EQ(second.messageIndex, 70);
    EXPECT_EQ(registry.MessageRecordAt(70).options, kSendToScripts);
    list.resize(builtinCount);
}
} // namespace
