#include "Runtime/Serialize/PersistentScriptingService.h"

namespace persistentscripting
{
PersistentScriptingService* s_Service = nullptr;
}

void SetPersistentScriptingService(PersistentScriptingService* service)
{
    persistentscripting::s_Service = service;
}

PersistentScriptingService* GetPersistentScriptingService()
{
    return persistentscripting::s_Service;
}
