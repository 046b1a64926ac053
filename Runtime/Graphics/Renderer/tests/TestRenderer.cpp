#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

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
        MakeClassRegistration<MessageListener>(&TestReceiver::s_TypeRecord, 331, "MessageListener", "", false));
}

void RegisterRendererTestClasses()
{
    TestComponent::RegisterObjectClass();
    TestReceiver::RegisterObjectClass();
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
