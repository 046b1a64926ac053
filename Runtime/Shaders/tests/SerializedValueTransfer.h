#pragma once
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"

// Runs one serialized value (not an object) through the backends as the root field.
namespace serializedvaluetransfer
{
using objecttransfertests::Bytes;

template <class T> Bytes WriteValue(T& value)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(0);
    transfer.InitWrite(writer);
    transfer.Transfer(value, "Base");
    EXPECT_TRUE(transfer.CompleteWriting());
    return Bytes(bytes.begin(), bytes.end());
}

template <class T> void ReadValue(T& value, const Bytes& bytes)
{
    dynamic_array<uint8_t> array = objecttransfertests::ToArray(bytes);
    MemoryCacheReader reader(array);
    ReadTransfer transfer(0, kMemTempAlloc);
    transfer.GetCachedReader().InitRead(reader, 0, array.size());
    transfer.Transfer(value, "Base");
}

template <class T> void SafeReadValue(T& value, const TypeTree& stored, const Bytes& bytes)
{
    dynamic_array<uint8_t> array = objecttransfertests::ToArray(bytes);
    MemoryCacheReader reader(array);
    SafeReadTransfer transfer(0, kMemTempAlloc);
    transfer.SetStoredType(stored);
    transfer.InitRead(reader, 0, array.size());
    transfer.Transfer(value, "Base");
}

template <class T> TypeTree TreeOf(T& value)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.Transfer(value, "Base");
    return tree;
}
} // namespace serializedvaluetransfer
