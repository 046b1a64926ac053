#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Transfer/TypeTree.h"

// Runs a manager through every binary backend: the plain read, the swapped read of bytes swapped by the
// object's own tree, and the checked read against that tree.
namespace objecttransfertests
{
namespace backendroundtripdetail
{
template <class T> void SwapAt(uint8_t* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    value = ByteSwapValue(value);
    std::memcpy(data, &value, sizeof(T));
}

// Written apart from the content writer's swap so that the two cannot share a mistake.
inline void SwapNode(const TypeTreeCursor& node, Bytes& bytes, size_t& position)
{
    const TypeTreeNode& fields = node.Node();
    const TypeTreeCursor first = node.FirstChild();
    if (fields.m_IsArray)
    {
        const TypeTreeCursor element = first.IsNull() ? TypeTreeCursor() : first.NextSibling();
        ASSERT_FALSE(element.IsNull());
        ASSERT_LE(position + 4, bytes.size());
        int32_t count;
        std::memcpy(&count, bytes.data() + position, 4);
        SwapAt<uint32_t>(bytes.data() + position);
        position += 4;
        for (int32_t i = 0; i < count; i++)
            SwapNode(element, bytes, position);
    }
    else if (first.IsNull())
    {
        const size_t width = fields.m_ByteSize > 0 ? static_cast<size_t>(fields.m_ByteSize) : 0;
        ASSERT_LE(position + width, bytes.size());
        if (width == 2)
            SwapAt<uint16_t>(bytes.data() + position);
        else if (width == 4)
            SwapAt<uint32_t>(bytes.data() + position);
        else if (width == 8)
            SwapAt<uint64_t>(bytes.data() + position);
        position += width;
    }
    else
    {
        for (TypeTreeCursor child = first; !child.IsNull(); child = child.NextSibling())
            SwapNode(child, bytes, position);
    }
    if ((fields.m_MetaFlag & kMetaAlignAfter) != 0)
        position = (position + 3) & ~size_t(3);
}
} // namespace backendroundtripdetail

// The bytes with every scalar the object's generated tree describes in the other byte order.
inline Bytes SwapByTree(Object& object, const Bytes& bytes)
{
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, 0);
    Bytes swapped = bytes;
    size_t position = 0;
    backendroundtripdetail::SwapNode(tree.Root(), swapped, position);
    EXPECT_EQ(position, swapped.size());
    return swapped;
}

struct ObjectDestroyer
{
    void operator()(Object* object) const { Object::DestroyAndFree(object); }
};
template <class T> using Owned = std::unique_ptr<T, ObjectDestroyer>;

// A new object of the class, reset to its defaults.
template <class T> Owned<T> NewReset()
{
    Owned<T> object(ProduceNew<T>());
    object->ResetToDefaults();
    return object;
}

// The bytes with every scalar the object's generated tree describes in the other byte order.
Bytes SwapByTree(Object& object, const Bytes& bytes);

// Writes the object, then reads the bytes back with the plain read, the swapped read of the swapped
// bytes and the checked read against the generated tree, each into a fresh reset object that consumes
// every byte; check sees each of them.
template <class T> void ExpectRoundTripInEveryBackend(T& source, const std::function<void(T&)>& check)
{
    const Bytes bytes = Write(source);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(source, tree, 0);
    for (int backend = 0; backend < 3; backend++)
    {
        SCOPED_TRACE(backend == 0 ? "plain read" : backend == 1 ? "swapped read" : "checked read");
        Owned<T> read = NewReset<T>();
        size_t consumed = 0;
        if (backend == 0)
            consumed = Read(*read, bytes, false);
        else if (backend == 1)
            consumed = Read(*read, SwapByTree(source, bytes), true);
        else
            consumed = SafeRead(*read, tree, bytes);
        EXPECT_EQ(consumed, bytes.size());
        check(*read);
    }
}
} // namespace objecttransfertests
