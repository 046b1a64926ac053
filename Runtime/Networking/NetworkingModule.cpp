#include "Runtime/Networking/NetworkingModule.h"

#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"

void RegisterNetworkingModule()
{
    NetworkManager::RegisterObjectClass();
    MasterServerInterface::RegisterObjectClass();
    NetworkView::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_networking, &RegisterNetworkingModule, nullptr);
