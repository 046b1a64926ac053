// Feeds stored type trees and object data from outside to the checked read, and the same data to
// the plain and swapped readers. Input: 1 byte of options (bit 0: swapped data; bit 1: the stored
// tree is the target's own, patched by the node bytes), 2 bytes of node count (little-endian, at
// most 512), the 24-byte nodes, 2 bytes of string-buffer length, the strings, then the object's
// bytes. Trees that fail the stored-tree check are dropped, as the serialized-file reader drops them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/PPtrTransfer.h"
#include "fuzz/FuzzLog.h"

namespace typetreefuzz
{
constexpr size_t kMaxNodes = 512;

struct Element
{
    bool m_On = false;
    int16_t m_Level = 0;

    static const char* GetTypeString() { return "Element"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_On, "m_On");
        transfer.Align();
        transfer.Transfer(m_Level, "m_Level");
    }
};

struct Reference
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

// Field names that fuzzed trees can reach through the common strings ("m_Name", "data", "size") and
// through their own.
struct Target
{
    EngineString m_Name;
    int32_t m_Index = 0;
    dynamic_array<Element> m_Curve{kMemTempAlloc};
    dynamic_array<uint8_t> data{kMemTempAlloc};
    dynamic_array<Vector3f> m_Type{kMemTempAlloc};
    uint64_t size = 0;
    Hash128 m_Version;
    Reference m_Script;
    StreamingInfo m_Enabled;
    ColorRGBA32 m_IsArray{0, 0, 0, 0};
    float m_MetaFlag = 0;

    static const char* GetTypeString() { return "Object"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Index, "m_Index");
        transfer.Transfer(m_Curve, "m_Curve");
        transfer.Transfer(data, "data");
        transfer.Align();
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(size, "size");
        transfer.Transfer(m_Version, "m_Version");
        transfer.Transfer(m_Script, "m_Script");
        transfer.TransferStreamingInfo("m_Enabled", m_Enabled);
        transfer.Transfer(m_IsArray, "m_IsArray");
        transfer.Transfer(m_MetaFlag, "m_MetaFlag");
        int32_t typelessSize = 0;
        transfer.TransferTypelessDataHeader("m_ExtensionPtr", typelessSize);
        transfer.TransferTypelessData(static_cast<size_t>(typelessSize), nullptr);
    }
};

template <class Backend> void ReadPlain(dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    MemoryCacheReader reader(bytes);
    Backend transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    Target target;
    transfer.Transfer(target, "Base");
    // A final Align may step up to 3 bytes past the range; End reports it as corrupted.
    if (transfer.GetCachedReader().End() > bytes.size() + 3)
        std::abort();
}
} // namespace typetreefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    RegisterAllowedTypeConversions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace typetreefuzz;
    if (size < 3)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? kTransferOptionReadSwapped : 0;
    const size_t nodeCount = (data[1] | (size_t(data[2]) << 8)) % (kMaxNodes + 1);
    size_t offset = 3;
    if (nodeCount == 0 || size - offset < nodeCount * sizeof(TypeTreeNode) + 2)
        return 0;

    TypeTree tree(kMemTempAlloc);
    if ((data[0] & 2) != 0)
    {
        // Patching a real tree reaches the walks that random trees rarely get to.
        Target own;
        TypeTreeTransfer generate(tree, 0);
        generate.Transfer(own, "Base");
        uint8_t* nodes = reinterpret_cast<uint8_t*>(tree.Nodes().data());
        const size_t nodeBytes = tree.Nodes().size() * sizeof(TypeTreeNode);
        for (size_t i = 0; i < nodeCount * sizeof(TypeTreeNode); i += 2)
            nodes[(data[offset + i] | (size_t(data[offset + i + 1]) << 8)) % nodeBytes] ^= data[offset + i + 1];
    }
    else
    {
        tree.Nodes().resize(nodeCount);
        std::memcpy(tree.Nodes().data(), data + offset, nodeCount * sizeof(TypeTreeNode));
    }
    offset += nodeCount * sizeof(TypeTreeNode);
    const size_t stringSize = data[offset] | (size_t(data[offset + 1]) << 8);
    offset += 2;
    if (size - offset < stringSize)
        return 0;
    if ((data[0] & 2) == 0)
    {
        tree.StringBuffer().resize(stringSize);
        if (stringSize != 0)
            std::memcpy(tree.StringBuffer().data(), data + offset, stringSize);
    }
    offset += stringSize;

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(size - offset);
    if (!bytes.empty())
        std::memcpy(bytes.data(), data + offset, bytes.size());

    if (flags != 0)
        ReadPlain<ReadSwappedTransfer>(bytes, flags);
    else
        ReadPlain<ReadTransfer>(bytes, flags);

    if (!tree.IsWellFormed())
        return 0;
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer(flags, kMemTempAlloc);
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, bytes.size());
    Target target;
    transfer.Transfer(target, "Base");
    if (transfer.End() > bytes.size() + 3)
        std::abort();
    return 0;
}
