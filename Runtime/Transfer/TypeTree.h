#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"

// One field of a serialized layout; also its exact stored form.
struct TypeTreeNode
{
    // Bit 31 of a name offset: the name is in the common strings, not the tree's own buffer.
    static constexpr uint32_t kCommonStringBit = 0x80000000u;

    uint16_t m_Version;
    uint8_t m_Depth;
    uint8_t m_IsArray;
    int32_t m_Type;
    int32_t m_Name;
    int32_t m_ByteSize;
    int32_t m_Index;
    uint32_t m_MetaFlag;
};
static_assert(std::is_standard_layout_v<TypeTreeNode> && sizeof(TypeTreeNode) == 24);

class TypeTreeCursor;

// The serialized layout of a class: nodes in pre-order (children follow their parent, one level
// deeper), interned names, and the byte offsets of the fields in the object. Built by one thread,
// then read from any thread without locks.
class TypeTree
{
public:
    explicit TypeTree(MemLabel label = kMemTypeTree);

    // Back to the single root node.
    void Reset();

    // A fresh node one level below the parent, appended at the end of the pre-order.
    TypeTreeCursor AddChild(const TypeTreeCursor& parent);
    // Interns the text into a name slot: common strings by offset, others once per tree.
    void SetName(int32_t& slot, const char* text);
    // The name of a slot; "" for an offset outside its buffer.
    const char* ResolveName(int32_t slot) const;
    void SetByteOffset(int index, int32_t offset);

    TypeTreeCursor Root() const;
    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    dynamic_array<TypeTreeNode>& Nodes() { return m_Nodes; }
    const dynamic_array<TypeTreeNode>& Nodes() const { return m_Nodes; }
    dynamic_array<char>& StringBuffer() { return m_StringBuffer; }
    const dynamic_array<char>& StringBuffer() const { return m_StringBuffer; }
    const dynamic_array<int32_t>& ByteOffsets() const { return m_ByteOffsets; }

    // A stored tree is usable only when it starts with one root at depth 0, no node is more than one
    // level below the node before it, and every name resolves inside its buffer.
    bool IsWellFormed() const;

    static bool Equal(const TypeTreeCursor& a, const TypeTreeCursor& b);

private:
    dynamic_array<TypeTreeNode> m_Nodes;
    dynamic_array<char> m_StringBuffer;
    dynamic_array<int32_t> m_ByteOffsets;
};

// A node of a tree by index; empty when it names none. Navigation scans the flat array by depth.
class TypeTreeCursor
{
public:
    TypeTreeCursor() = default;
    TypeTreeCursor(const TypeTree* tree, int index) : m_Tree(tree), m_Index(index) {}

    bool IsNull() const { return m_Tree == nullptr || m_Index < 0; }
    int GetIndex() const { return m_Index; }
    const TypeTree* GetTree() const { return m_Tree; }

    // Writable for the tree's builder; stored trees are only read through it.
    TypeTreeNode& Node() const { return const_cast<TypeTree*>(m_Tree)->Nodes()[m_Index]; }
    TypeTreeCursor FirstChild() const;
    TypeTreeCursor NextSibling() const;
    TypeTreeCursor Parent() const;
    TypeTreeCursor LastChild() const;
    int CountChildren() const;
    const char* TypeName() const { return m_Tree->ResolveName(Node().m_Type); }
    const char* FieldName() const { return m_Tree->ResolveName(Node().m_Name); }
    int32_t ByteOffset() const;
    // A dotted path of field names below this node.
    TypeTreeCursor FindByPath(const char* path) const;

    friend bool operator==(const TypeTreeCursor&, const TypeTreeCursor&) = default;

private:
    const TypeTree* m_Tree = nullptr;
    int m_Index = -1;
};

// One line per node, two spaces of indent per level:
// "name (type) size=S index=I[ version=V][ array] flags=0xF".
EngineString DumpTypeTree(const TypeTree& tree);
