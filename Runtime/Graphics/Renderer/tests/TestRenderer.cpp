#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transform/Transform.h"

ClassTypeRecord TestRenderer::s_TypeRecord;
ClassTypeRecord MessageListener::s_TypeRecord;

namespace
{
void Record(Object* receiver, int32_t messageID, MessageData*)
{
    static_cast<MessageListener*>(receiver)->heard.push_back(GetMessageRegistry().MessageName(messageID));
}
} // namespace

void TestRenderer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<TestRenderer>(&Renderer::s_TypeRecord, 330, "TestRenderer", "", false));
}

void MessageListener::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<MessageListener>(&Tessaly::Component::s_TypeRecord, 331, "MessageListener", "", false));
}

void RegisterRendererTestClasses()
{
    TestRenderer::RegisterObjectClass();
    MessageListener::RegisterObjectClass();
}

void RegisterRendererTestHandlers()
{
    MessageRegistry& registry = GetMessageRegistry();
    for (const MessageDef* message : {&kOnBecameVisible, &kOnBecameInvisible, &kOnMeshFilterChanged})
        registry.RegisterHandler(*MessageListener::GetStaticTypeRecord(), *message, &Record, nullptr);
    registry.BuildSupportMatrix();
}

GameObject* NewGameObject(const char* name)
{
    GameObject* gameObject = NewTestObject<GameObject>();
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    Transform* transform = NewTestObject<Transform>();
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    return gameObject;
}

void DestroyGameObject(GameObject* gameObject)
{
    gameObject->MarkBeingDestroyed();
    while (gameObject->GetComponentCount() != 0)
    {
        Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
        gameObject->RemoveComponentAtIndex(0);
        Object::DestroyAndFree(component);
    }
    Object::DestroyAndFree(gameObject);
}
