#include "Runtime/GameCode/GameCodeModule.h"

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/DelayedCallManager.h"

void RegisterGameCodeModule()
{
    Behaviour::RegisterObjectClass();
    DelayedCallManager::RegisterObjectClass();
    InstallAddComponentUnchecked();
}

TESSALY_MODULE_REGISTRATION(tessaly_gamecode, &RegisterGameCodeModule, nullptr);
