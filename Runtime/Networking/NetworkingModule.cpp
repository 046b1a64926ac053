#include "Runtime/Networking/NetworkingModule.h"

#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Scripting/PravixScriptCache.h"

void RegisterNetworkingModule()
{
    NetworkManager::RegisterObjectClass();
    MasterServerInterface::RegisterObjectClass();
    NetworkView::RegisterObjectClass();
    SetRPCMethodCallback(&NetworkView::RegisterRPCName);
}

void CleanupNetworkingModule()
{
    SetRPCMethodCallback(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_networking, &RegisterNetworkingModule, &CleanupNetworkingModule);
