#include "tools/Content/StoredObjectRead.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/SafeReadTransfer.h"

bool ReadStoredObject(Object& object, const TypeTree& tree, dynamic_array<uint8_t>& data)
{
    MemoryCacheReader reader(data);
    SafeReadTransfer transfer(0, kMemBaseObject);
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, data.size());
    object.TransferSafeRead(transfer);
    return transfer.End() == data.size();
}
