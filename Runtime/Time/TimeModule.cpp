#include "Runtime/Time/TimeModule.h"

#include "Runtime/Time/TimeManager.h"

void RegisterTimeModule()
{
    TimeManager::RegisterObjectClass();
}
