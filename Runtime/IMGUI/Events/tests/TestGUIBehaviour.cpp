#include "Runtime/IMGUI/Events/tests/TestGUIBehaviour.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord TestGUIBehaviour::s_TypeRecord;

void TestGUIBehaviour::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<TestGUIBehaviour>(&Behaviour::s_TypeRecord, 330, "TestGUIBehaviour", "", false));
}

TestGUIBehaviour* TestGUIBehaviour::Create()
{
    auto* behaviour =
        static_cast<TestGUIBehaviour*>(Object::Produce(GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->ResetToDefaults();
    return behaviour;
}

void TestGUIBehaviour::OnGUI(GUIBehaviourNode& node, InputEvent& event)
{
    auto& self = *static_cast<TestGUIBehaviour*>(node.owner);
    if (self.handler)
        self.handler(self, event);
}
