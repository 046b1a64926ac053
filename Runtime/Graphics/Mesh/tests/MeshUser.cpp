#include "Runtime/Graphics/Mesh/tests/MeshUser.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord MeshUser::s_TypeRecord;

namespace
{
void Record(Object* receiver, int32_t messageID, MessageData*)
{
    MeshUser& user = *static_cast<MeshUser*>(receiver);
    user.heard.push_back(GetMessageRegistry().MessageName(messageID));
    if (user.onMessage)
        user.onMessage(user);
}
} // namespace

void MeshUser::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<MeshUser>(&NamedObject::s_TypeRecord, 1043, "MeshUser", "", false));
}

void MeshUser::RegisterHandlers()
{
    MessageRegistry& registry = GetMessageRegistry();
    registry.Clear();
    registry.Initialize(&GetTypeRegistry(), Object::GetStaticTypeRecord());
    for (const MessageDef* message : {&kOnDidModifyMesh, &kOnDidModifyMeshBounds, &kOnDidModifyMeshDelete})
        registry.RegisterHandler(*GetStaticTypeRecord(), *message, &Record, nullptr);
    registry.BuildSupportMatrix();
}
