#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/ReadSwappedTransfer.h"
#include "Runtime/Transfer/ReadTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"

namespace fuzzobjectread
{
// Reads the object's stored fields from the bytes, as a serialized file of the host's byte order or of
// the other one would hand them over.
inline void ReadObject(Object& object, dynamic_array<uint8_t>& bytes, bool swapped)
{
    MemoryCacheReader reader(bytes);
    if (swapped)
    {
        ReadSwappedTransfer transfer(kTransferOptionReadSwapped, object.GetMemoryLabel());
        transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
        object.TransferReadSwapped(transfer);
    }
    else
    {
        ReadTransfer transfer(0, object.GetMemoryLabel());
        transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
        object.TransferRead(transfer);
    }
}

// Writes what a read left in the object, which walks every field it took by its stored sizes again.
inline void WriteObject(Object& object)
{
    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter writer(written);
    WriteTransfer transfer(0);
    transfer.InitWrite(writer);
    object.TransferWrite(transfer);
    transfer.CompleteWriting();
}
} // namespace fuzzobjectread
