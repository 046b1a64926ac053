#include "Runtime/BaseClasses/NamedObject.h"

#include <cstring>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord NamedObject::s_TypeRecord;

void NamedObject::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<NamedObject>(&EditorExtension::s_TypeRecord, 130, "NamedObject", "", true));
}

NamedObject::NamedObject(MemLabel label, ObjectCreationMode creationMode) : EditorExtension(label, creationMode)
{
    m_Name.Reset();
}

NamedObject::~NamedObject()
{
    m_Name.Release();
}

void NamedObject::SetName(const char* name)
{
    if (std::strcmp(GetName(), name != nullptr ? name : "") == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

void NamedObject::AssignStoredName(const char* name)
{
    m_Name.Assign(name, kMemString);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(NamedObject)
