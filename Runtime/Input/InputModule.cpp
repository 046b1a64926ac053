#include "Runtime/Input/InputModule.h"

#include "Runtime/Input/InputManager.h"

void RegisterInputModule()
{
    InputManager::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kInputModule, "tessaly_input", &RegisterInputModule, nullptr, "tessaly_baseclasses");
