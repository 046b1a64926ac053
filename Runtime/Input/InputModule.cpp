#include "Runtime/Input/InputModule.h"

#include "Runtime/Input/InputManager.h"

void RegisterInputModule()
{
    InputManager::RegisterObjectClass();
}
