#include "Runtime/Networking/NetworkingModule.h"

#include "Runtime/Networking/NetworkManager.h"

void RegisterNetworkingModule()
{
    NetworkManager::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kNetworkingModule, "tessaly_networking", &RegisterNetworkingModule, nullptr,
                            "tessaly_baseclasses");
