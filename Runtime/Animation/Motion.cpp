#include "Runtime/Animation/Motion.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord Motion::s_TypeRecord;

void Motion::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Motion>(&NamedObject::s_TypeRecord, kClassID, "Motion", "", true));
}

Motion::Motion(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

Motion::~Motion() = default;
