#include "Runtime/Transfer/TypeTree.h"

#include <cstring>

#include "Runtime/Core/Containers/CommonStrings.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace typetreedetail
{
TypeTreeNode MakeNode(uint8_t depth)
{
    TypeTreeNode node;
    node.m_Version = 1;
    node.m_Depth = depth;
    node.m_IsArray = 0;
    node.m_Type = 0;
    node.m_Name = 0;
    node.m_ByteSize = -1;
    node.m_Index = -1;
    node.m_MetaFlag = 0;
    return node;
}

const char* FindCommonString(const char* text)
{
    if (IsCommonString(text))
        return text;
    const CommonStringsTable* table = GetCommonStringsTable();
    return table != nullptr ? table->Lookup(text) : nullptr;
}
} // namespace typetreedetail

TypeTree::TypeTree(MemLabel label) : m_Nodes(label), m_StringBuffer(label), m_ByteOffsets(label)
{
    Reset();
}

void TypeTree::Reset()
{
    m_Nodes.clear();
    m_StringBuffer.clear();
    m_ByteOffsets.clear();
    m_Nodes.push_back(typetreedetail::MakeNode(0));
}

TypeTreeCursor TypeTree::Root() const
{
    return TypeTreeCursor(this, m_Nodes.empty() ? -1 : 0);
}

TypeTreeCursor TypeTree::AddChild(const TypeTreeCursor& parent)
{
    const uint8_t depth = static_cast<uint8_t>(parent.Node().m_Depth + 1);
    if (!m_Nodes.push_back(typetreedetail::MakeNode(depth)))
        return TypeTreeCursor();
    return TypeTreeCursor(this, static_cast<int>(m_Nodes.size()) - 1);
}

void TypeTree::SetName(int32_t& slot, const char* text)
{
    if (const char* common = typetreedetail::FindCommonString(text))
    {
        slot =
            static_cast<int32_t>(static_cast<uint32_t>(common - CommonStringsBlock()) | TypeTreeNode::kCommonStringBit);
        return;
    }
    // Every name of a tree is looked for among those before it: only a name of the same length is compared.
    const size_t length = std::strlen(text) + 1;
    for (size_t offset = 0; offset < m_StringBuffer.size();)
    {
        const size_t entry = std::strlen(m_StringBuffer.data() + offset) + 1;
        if (entry == length && std::memcmp(m_StringBuffer.data() + offset, text, length) == 0)
        {
            slot = static_cast<int32_t>(offset);
            return;
        }
        offset += entry;
    }
    const size_t offset = m_StringBuffer.size();
    if (!m_StringBuffer.resize(offset + length))
        return;
    std::memcpy(m_StringBuffer.data() + offset, text, length);
    slot = static_cast<int32_t>(offset);
}

const char* TypeTree::ResolveName(int32_t slot) const
{
    const uint32_t offset = static_cast<uint32_t>(slot);
    if ((offset & TypeTreeNode::kCommonStringBit) != 0)
    {
        const uint32_t common = offset & ~TypeTreeNode::kCommonStringBit;
        return common < CommonStringsBlockSize() ? CommonStringsBlock() + common : CommonStringsEmpty();
    }
    // The buffer ends with a terminator in every tree that passed IsWellFormed or was built here.
    if (offset < m_StringBuffer.size() && m_StringBuffer.back() == '\0')
        return m_StringBuffer.data() + offset;
    return CommonStringsEmpty();
}

void TypeTree::SetByteOffset(int index, int32_t offset)
{
    if (index < 0)
        return;
    if (m_ByteOffsets.size() <= static_cast<size_t>(index) &&
        !m_ByteOffsets.resize_fill(static_cast<size_t>(index) + 1, -1))
        return;
    m_ByteOffsets[index] = offset;
}

bool TypeTree::IsWellFormed() const
{
    if (m_Nodes.empty() || m_Nodes[0].m_Depth != 0)
        return false;
    if (!m_StringBuffer.empty() && m_StringBuffer.back() != '\0')
        return false;
    for (size_t i = 0; i < m_Nodes.size(); i++)
    {
        const TypeTreeNode& node = m_Nodes[i];
        if (i > 0 && (node.m_Depth == 0 || node.m_Depth > m_Nodes[i - 1].m_Depth + 1))
            return false;
        for (int32_t slot : {node.m_Type, node.m_Name})
        {
            const uint32_t offset = static_cast<uint32_t>(slot);
            const bool common = (offset & TypeTreeNode::kCommonStringBit) != 0;
            const size_t limit = common ? CommonStringsBlockSize() : m_StringBuffer.size();
            if ((offset & ~TypeTreeNode::kCommonStringBit) >= limit)
                return false;
        }
        if (node.m_ByteSize < -1)
            return false;
    }
    return true;
}

bool TypeTree::Equal(const TypeTreeCursor& a, const TypeTreeCursor& b)
{
    const TypeTreeNode& na = a.Node();
    const TypeTreeNode& nb = b.Node();
    if (na.m_ByteSize != nb.m_ByteSize || na.m_Version != nb.m_Version ||
        (na.m_MetaFlag & 0x4000) != (nb.m_MetaFlag & 0x4000) || std::strcmp(a.FieldName(), b.FieldName()) != 0 ||
        std::strcmp(a.TypeName(), b.TypeName()) != 0)
        return false;
    TypeTreeCursor childA = a.FirstChild();
    TypeTreeCursor childB = b.FirstChild();
    while (!childA.IsNull() && !childB.IsNull())
    {
        if (!Equal(childA, childB))
            return false;
        childA = childA.NextSibling();
        childB = childB.NextSibling();
    }
    return childA.IsNull() && childB.IsNull();
}

TypeTreeCursor TypeTreeCursor::FirstChild() const
{
    const int next = m_Index + 1;
    if (next < m_Tree->GetNodeCount() && m_Tree->Nodes()[next].m_Depth == Node().m_Depth + 1)
        return TypeTreeCursor(m_Tree, next);
    return TypeTreeCursor();
}

TypeTreeCursor TypeTreeCursor::NextSibling() const
{
    const int depth = Node().m_Depth;
    for (int i = m_Index + 1; i < m_Tree->GetNodeCount(); i++)
    {
        const int other = m_Tree->Nodes()[i].m_Depth;
        if (other == depth)
            return TypeTreeCursor(m_Tree, i);
        if (other < depth)
            break;
    }
    return TypeTreeCursor();
}

TypeTreeCursor TypeTreeCursor::Parent() const
{
    const int depth = Node().m_Depth;
    for (int i = m_Index - 1; i >= 0; i--)
    {
        if (m_Tree->Nodes()[i].m_Depth == depth - 1)
            return TypeTreeCursor(m_Tree, i);
    }
    return TypeTreeCursor();
}

TypeTreeCursor TypeTreeCursor::LastChild() const
{
    TypeTreeCursor child = FirstChild();
    if (child.IsNull())
        return *this;
    for (TypeTreeCursor next = child.NextSibling(); !next.IsNull(); next = next.NextSibling())
        child = next;
    return child;
}

int TypeTreeCursor::CountChildren() const
{
    int count = 0;
    for (TypeTreeCursor child = FirstChild(); !child.IsNull(); child = child.NextSibling())
        count++;
    return count;
}

int32_t TypeTreeCursor::ByteOffset() const
{
    const int index = Node().m_Index;
    const dynamic_array<int32_t>& offsets = m_Tree->ByteOffsets();
    return index >= 0 && static_cast<size_t>(index) < offsets.size() ? offsets[index] : -1;
}

TypeTreeCursor TypeTreeCursor::FindByPath(const char* path) const
{
    const char* dot = std::strchr(path, '.');
    const size_t length = dot != nullptr ? static_cast<size_t>(dot - path) : std::strlen(path);
    for (TypeTreeCursor child = FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        const char* name = child.FieldName();
        if (std::strlen(name) == length && std::memcmp(name, path, length) == 0)
            return dot != nullptr ? child.FindByPath(dot + 1) : child;
    }
    return TypeTreeCursor();
}

EngineString DumpTypeTree(const TypeTree& tree)
{
    EngineString text;
    for (int i = 0; i < tree.GetNodeCount(); i++)
    {
        const TypeTreeCursor cursor(&tree, i);
        const TypeTreeNode& node = cursor.Node();
        text.append(static_cast<size_t>(node.m_Depth) * 2, ' ');
        text.append(FormatToString("%s (%s) size=%d index=%d", cursor.FieldName(), cursor.TypeName(), node.m_ByteSize,
                                   node.m_Index)
                        .c_str());
        if (node.m_Version != 1)
            text.append(FormatToString(" version=%d", node.m_Version).c_str());
        if (node.m_IsArray != 0)
            text.append(" array");
        text.append(FormatToString(" flags=0x%x\n", node.m_MetaFlag).c_str());
    }
    return text;
}
