#include "Runtime/BaseClasses/StartRegisteredClasses.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

void StartRegisteredClasses()
{
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    registry.CallPostInitializers();
    GetMessageRegistry().BuildSupportMatrix();
}
