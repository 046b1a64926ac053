#include "Runtime/Time/TimeModule.h"

#include "Runtime/Time/TimeManager.h"

void RegisterTimeModule()
{
    TimeManager::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_time, &RegisterTimeModule, nullptr);
