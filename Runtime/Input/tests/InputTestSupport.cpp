#include "Runtime/Input/tests/InputTestSupport.h"

#include <cstring>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Input/InputManager.h"

namespace inputtests
{
namespace
{
class InputTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        RegisterBaseClassesModule();
        InputManager::RegisterObjectClass();
        TypeRegistry& registry = GetTypeRegistry();
        registry.InitializeAllTypes();
        GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
        InitGameManagerTypes();
        registry.CallStaticInitializers();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new InputTestEnvironment);

template <class T> void SwapAt(uint8_t* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    value = ByteSwapValue(value);
    std::memcpy(data, &value, sizeof(T));
}

// Written apart from the content writer's swap so that the two cannot share a mistake.
void SwapNode(const TypeTreeCursor& node, Bytes& bytes, size_t& position)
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
} // namespace

Bytes SwapByTree(Object& object, const Bytes& bytes)
{
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, 0);
    Bytes swapped = bytes;
    size_t position = 0;
    SwapNode(tree.Root(), swapped, position);
    EXPECT_EQ(position, swapped.size());
    return swapped;
}
} // namespace inputtests
