#include "Runtime/GameCode/GameCodeClasses.h"

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/DelayedCallManager.h"

void RegisterGameCodeClasses()
{
    Behaviour::RegisterObjectClass();
    DelayedCallManager::RegisterObjectClass();
    InstallAddComponentUnchecked();
}
