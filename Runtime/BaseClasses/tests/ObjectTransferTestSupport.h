#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TypeTree.h"

// Runs objects through their transfer slots over byte vectors, and builds stored data by hand.
namespace objecttransfertests
{
using Bytes = std::vector<uint8_t>;

template <class T> T* ProduceWithID(int32_t instanceID)
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), instanceID, kMemBaseObject, kCreateObjectDefault));
}

template <class T> T* ProduceNew()
{
    return ProduceWithID<T>(0);
}

inline Bytes Write(Object& object, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(flags);
    transfer.InitWrite(writer);
    object.TransferWrite(transfer);
    EXPECT_TRUE(transfer.CompleteWriting());
    return Bytes(bytes.begin(), bytes.end());
}

inline dynamic_array<uint8_t> ToArray(const Bytes& bytes)
{
    dynamic_array<uint8_t> array(kMemTempAlloc);
    for (uint8_t b : bytes)
        array.push_back(b);
    return array;
}

// Reads the whole of the bytes; answers the bytes consumed.
inline size_t Read(Object& object, const Bytes& bytes, bool swapped, uint32_t flags = 0)
{
    dynamic_array<uint8_t> array = ToArray(bytes);
    MemoryCacheReader reader(array);
    if (swapped)
    {
        ReadSwappedTransfer transfer(flags | kTransferOptionReadSwapped, object.GetMemoryLabel());
        transfer.GetCachedReader().InitRead(reader, 0, array.size());
        object.TransferReadSwapped(transfer);
        return transfer.GetCachedReader().End();
    }
    ReadTransfer transfer(flags, object.GetMemoryLabel());
    transfer.GetCachedReader().InitRead(reader, 0, array.size());
    object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

inline size_t SafeRead(Object& object, const TypeTree& stored, const Bytes& bytes, uint32_t flags = 0)
{
    dynamic_array<uint8_t> array = ToArray(bytes);
    MemoryCacheReader reader(array);
    SafeReadTransfer transfer(flags, object.GetMemoryLabel());
    transfer.SetStoredType(stored);
    transfer.InitRead(reader, 0, array.size());
    object.TransferSafeRead(transfer);
    return transfer.End();
}

inline std::string Dump(const TypeTree& tree)
{
    const EngineString text = DumpTypeTree(tree);
    return std::string(text.c_str(), text.size());
}

// Builds stored data value by value in either byte order.
class StoredBytes
{
public:
    explicit StoredBytes(bool bigEndian) : m_BigEndian(bigEndian) {}

    StoredBytes& Value(uint64_t value, int size)
    {
        for (int i = 0; i < size; i++)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * (m_BigEndian ? size - 1 - i : i))));
        return *this;
    }
    StoredBytes& U32(uint32_t value) { return Value(value, 4); }
    StoredBytes& PPtr(int32_t instanceID) { return Value(static_cast<uint32_t>(instanceID), 4).Value(0, 8); }
    StoredBytes& String(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    const Bytes& Get() const { return m_Bytes; }

private:
    bool m_BigEndian;
    Bytes m_Bytes;
};

// The tree of a layout fixture as stored with old data.
template <class Layout> void StoredTree(Layout& layout, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree, 0);
    transfer.Transfer(layout, "Base");
}
} // namespace objecttransfertests
