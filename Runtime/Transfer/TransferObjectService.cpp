#include "Runtime/Transfer/TransferObjectService.h"

namespace transferobjectservice
{
TransferObjectService* s_Service = nullptr;
}

void SetTransferObjectService(TransferObjectService* service)
{
    transferobjectservice::s_Service = service;
}

TransferObjectService* GetTransferObjectService()
{
    return transferobjectservice::s_Service;
}
