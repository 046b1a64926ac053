#include "Runtime/Transfer/PPtrTransfer.h"

#include "Runtime/Transfer/TransferObjectService.h"

namespace pptrtransfer
{
int32_t InstanceIDFromPair(int32_t fileID, int64_t pathID)
{
    TransferObjectService* service = GetTransferObjectService();
    return service != nullptr ? service->InstanceIDFromLocalFileID(fileID, pathID) : 0;
}

template <class Reader> void ReadPPtr(Reader& transfer, int32_t& instanceID)
{
    int32_t fileID = 0;
    int64_t pathID = 0;
    transfer.ReadBasic(fileID);
    transfer.ReadBasic(pathID);
    if ((transfer.GetFlags() & kTransferFileLocalReferences) != 0)
        instanceID = InstanceIDFromPair(fileID, pathID);
    else
        instanceID = fileID;
}
} // namespace pptrtransfer

void TransferPPtrFields(TypeTreeTransfer& transfer, int32_t& instanceID)
{
    transfer.OpenField("m_FileID", "int", &instanceID, kMetaCompactForm);
    transfer.GetCursor().Node().m_ByteSize = 4;
    transfer.CloseField();
    transfer.OpenField("m_PathID", "SInt64", nullptr, kMetaCompactForm);
    transfer.GetCursor().Node().m_ByteSize = 8;
    transfer.CloseField();
}

void TransferPPtrFields(ReadTransfer& transfer, int32_t& instanceID)
{
    pptrtransfer::ReadPPtr(transfer, instanceID);
}

void TransferPPtrFields(ReadSwappedTransfer& transfer, int32_t& instanceID)
{
    pptrtransfer::ReadPPtr(transfer, instanceID);
}

void TransferPPtrFields(WriteTransfer& transfer, int32_t& instanceID)
{
    int32_t fileID = instanceID;
    int64_t pathID = 0;
    if ((transfer.GetFlags() & kTransferFileLocalReferences) != 0)
    {
        fileID = 0;
        if (TransferObjectService* service = GetTransferObjectService())
            service->LocalFileIDFromInstanceID(instanceID, fileID, pathID);
    }
    transfer.Transfer(fileID, "m_FileID");
    transfer.Transfer(pathID, "m_PathID");
}

void TransferPPtrFields(SafeReadTransfer& transfer, int32_t& instanceID)
{
    int64_t pathID = 0;
    if ((transfer.GetFlags() & kTransferFileLocalReferences) != 0)
    {
        int32_t fileID = 0;
        transfer.Transfer(fileID, "m_FileID");
        transfer.Transfer(pathID, "m_PathID");
        instanceID = pptrtransfer::InstanceIDFromPair(fileID, pathID);
    }
    else
    {
        transfer.Transfer(instanceID, "m_FileID");
        transfer.Transfer(pathID, "m_PathID");
    }
}
