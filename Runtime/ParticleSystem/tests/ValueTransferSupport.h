#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

namespace particletests
{
inline std::vector<uint8_t> ToBytesVector(const dynamic_array<uint8_t>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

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
template <class Backend, class T> size_t ReadFromBytes(T& value, dynamic_array<uint8_t>& bytes, uint32_t flags = 0)
{
    MemoryCacheReader reader(bytes);
    Backend transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(value, "Base");
    return transfer.GetCachedReader().End();
}

template <class T> void GenerateTree(T& value, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree, 0, &value, sizeof(T));
    transfer.Transfer(value, "Base");
}

template <class T> size_t SafeRead(T& value, const TypeTree& stored, dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer(0);
    transfer.SetStoredType(stored);
    transfer.InitRead(reader, 0, bytes.size());
    transfer.Transfer(value, "Base");
    return transfer.End();
}

// Stored bytes built field by field in either byte order, so the reader is checked against data its
// own writer did not make.
class StoredBytes
{
public:
    explicit StoredBytes(bool bigEndian) : m_BigEndian(bigEndian) {}

    StoredBytes& Put(uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (m_BigEndian ? 8 * (size - 1 - i) : 8 * i)));
        return *this;
    }
    StoredBytes& Float(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return Put(bits, 4);
    }
    StoredBytes& Raw(std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            m_Bytes.push_back(b);
        return *this;
    }
    StoredBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    dynamic_array<uint8_t>& Bytes() { return m_Bytes; }

private:
    bool m_BigEndian;
    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};
};
// The bytes of little-endian data as a big-endian machine stores them, given the sizes of its fields in
// order (padding as 1-byte fields).
inline dynamic_array<uint8_t> SwapFields(const dynamic_array<uint8_t>& bytes, std::initializer_list<int> sizes)
{
    dynamic_array<uint8_t> swapped(bytes);
    size_t at = 0;
    for (int size : sizes)
    {
        for (int k = 0; k < size; ++k)
            swapped[at + k] = bytes[at + size - 1 - k];
        at += size;
    }
    return swapped;
}

// Reverses every stored value of little-endian bytes by walking the stored tree, giving the bytes a
// big-endian writer would make. Answers the position after the node.
inline size_t SwapByTree(const TypeTreeCursor& node, dynamic_array<uint8_t>& bytes, size_t at)
{
    const TypeTreeNode& data = node.Node();
    if (data.m_IsArray != 0)
    {
        const TypeTreeCursor sizeNode = node.FirstChild();
        int32_t count;
        std::memcpy(&count, &bytes[at], sizeof(count));
        at = SwapByTree(sizeNode, bytes, at);
        for (int32_t i = 0; i < count; ++i)
            at = SwapByTree(sizeNode.NextSibling(), bytes, at);
    }
    else if (node.FirstChild().IsNull())
    {
        for (int32_t k = 0; k < data.m_ByteSize / 2; ++k)
            std::swap(bytes[at + k], bytes[at + data.m_ByteSize - 1 - k]);
        at += static_cast<size_t>(data.m_ByteSize);
    }
    else
        for (TypeTreeCursor child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            at = SwapByTree(child, bytes, at);
    if ((data.m_MetaFlag & kMetaAlignAfter) != 0)
        at = (at + 3) & ~size_t(3);
    return at;
}
} // namespace particletests
