#include "Runtime/Animation/Avatar.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord Avatar::s_TypeRecord;

void Avatar::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Avatar>(&NamedObject::s_TypeRecord, kClassID, "Avatar", "", true));
}

Avatar::Avatar(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

Avatar::~Avatar() = default;

void Avatar::CleanupBeforeDestroy()
{
    m_Dependents.Clear();
    NamedObject::CleanupBeforeDestroy();
}
