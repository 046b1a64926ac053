#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord RuntimeAnimatorController::s_TypeRecord;

void RuntimeAnimatorController::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<RuntimeAnimatorController>(
        &NamedObject::s_TypeRecord, kClassID, "RuntimeAnimatorController", "", true));
}

RuntimeAnimatorController::RuntimeAnimatorController(MemLabel label, ObjectCreationMode creationMode)
    : NamedObject(label, creationMode)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

void RuntimeAnimatorController::CleanupBeforeDestroy()
{
    m_Dependents.Clear();
    NamedObject::CleanupBeforeDestroy();
}
