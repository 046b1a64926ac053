#include "Runtime/Time/TimeModule.h"

#include "Runtime/Time/TimeManager.h"

void RegisterTimeModule()
{
    TimeManager::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kTimeModule, "tessaly_time", &RegisterTimeModule, nullptr, "tessaly_baseclasses");
