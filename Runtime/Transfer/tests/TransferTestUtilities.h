#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transfer/TransferObjectService.h"

namespace transfertests
{
inline dynamic_array<uint8_t> Bytes(std::initializer_list<int> values)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

inline std::vector<uint8_t> ToVector(const dynamic_array<uint8_t>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A reference field as the object model's will be: one instance id.
struct TestPPtr
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<Texture2D>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
    friend bool operator==(const TestPPtr&, const TestPPtr&) = default;
};

template <class T> dynamic_array<uint8_t> WriteToBytes(T& value, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(flags);
    transfer.InitWrite(writer);
    transfer.Transfer(value, "Base");
    transfer.CompleteWriting();
    return bytes;
}

// Reads the value from the whole array; answers the bytes consumed.
template <class Backend, class T> size_t ReadFromBytes(T& value, dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    MemoryCacheReader reader(bytes);
    Backend transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(value, "Base");
    return transfer.GetCachedReader().End();
}

template <class T> void GenerateTree(T& value, TypeTree& tree, uint32_t flags = 0)
{
    TypeTreeTransfer transfer(tree, flags, &value, sizeof(T));
    transfer.Transfer(value, "Base");
}

template <class T> size_t SafeRead(T& value, const TypeTree& stored, dynamic_array<uint8_t>& bytes, uint32_t flags = 0)
{
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer(flags);
    transfer.SetStoredType(stored);
    transfer.InitRead(reader, 0, bytes.size());
    transfer.Transfer(value, "Base");
    return transfer.End();
}

// Stands in for the persistent manager and the type registry.
class FakeObjectService : public TransferObjectService
{
public:
    FakeObjectService() { SetTransferObjectService(this); }
    ~FakeObjectService() override { SetTransferObjectService(nullptr); }

    int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID) override
    {
        return fileID * 1000 + static_cast<int32_t>(pathID);
    }
    void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override
    {
        fileID = instanceID == 0 ? 0 : 1;
        pathID = instanceID == 0 ? 0 : instanceID * 10;
    }
    Object* Dereference(int32_t instanceID) override
    {
        return reinterpret_cast<Object*>(static_cast<intptr_t>(instanceID) << 4);
    }
    int32_t GetInstanceID(const Object* object) override
    {
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(object) >> 4);
    }
    const void* FindTypeByClassID(int32_t classID) override { return classID == 114 ? &m_Record : nullptr; }

    int m_Record = 0;
};
} // namespace transfertests
