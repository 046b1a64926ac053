#include "Runtime/Transfer/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, uint32_t flags, const void* objectBase, size_t objectSize,
                                   const void* secondBase, size_t secondSize)
    : TransferCommon(flags, kMemTempLabels), m_Tree(&tree), m_ObjectBase(static_cast<const uint8_t*>(objectBase)),
      m_ObjectSize(objectSize), m_SecondBase(static_cast<const uint8_t*>(secondBase)), m_SecondSize(secondSize)
{
    tree.Reset();
}

void TypeTreeTransfer::OpenField(const char* name, const char* typeName, const void* data, uint32_t metaFlags)
{
    TypeTreeCursor node;
    if (m_Current.IsNull())
    {
        node = m_Tree->Root();
        node.Node().m_MetaFlag = metaFlags;
    }
    else
    {
        const uint32_t inherited = m_Current.Node().m_MetaFlag;
        node = m_Tree->AddChild(m_Current);
        if (node.IsNull())
            return;
        node.Node().m_MetaFlag = (metaFlags | inherited) & ~static_cast<uint32_t>(kMetaChildAligns);
    }
    TypeTreeNode& fields = node.Node();
    m_Tree->SetName(fields.m_Type, typeName);
    m_Tree->SetName(fields.m_Name, name);
    fields.m_ByteSize = 0;
    if ((fields.m_MetaFlag & kMetaIgnoredForIndex) != 0 && (m_Flags & kTransferSkipIgnoredIndex) != 0)
        fields.m_Index = -1;
    else
        fields.m_Index = m_Index++;

    if (data != nullptr && m_ObjectBase != nullptr)
    {
        const uint8_t* address = static_cast<const uint8_t*>(data);
        const int64_t offset = address - m_ObjectBase;
        const int64_t secondOffset = m_SecondBase != nullptr ? address - m_SecondBase : -1;
        if (offset >= 0 && offset < static_cast<int64_t>(m_ObjectSize))
            m_Tree->SetByteOffset(fields.m_Index, static_cast<int32_t>(offset));
        else if (secondOffset >= 0 && secondOffset < static_cast<int64_t>(m_SecondSize))
            m_Tree->SetByteOffset(fields.m_Index,
                                  static_cast<int32_t>(static_cast<uint32_t>(secondOffset) | 0x80000000u));
    }
    m_Current = node;
}

void TypeTreeTransfer::CloseField()
{
    if (m_Current.IsNull())
        return;
    const TypeTreeCursor closed = m_Current;
    m_Current = closed.Parent();
    if (m_Current.IsNull())
        return;
    TypeTreeNode& parent = m_Current.Node();
    const TypeTreeNode& child = closed.Node();
    if (child.m_ByteSize != -1 && parent.m_ByteSize != -1)
        parent.m_ByteSize += child.m_ByteSize;
    else
        parent.m_ByteSize = -1;
    if ((child.m_MetaFlag & kMetaChildAligns) != 0)
        parent.m_MetaFlag |= kMetaChildAligns;
}

void TypeTreeTransfer::OpenArrayField(const char* name, const char* typeName, const void* data, uint32_t metaFlags)
{
    OpenField(name, typeName, nullptr, metaFlags);
    m_Current.Node().m_IsArray = 1;
    OpenField("size", "int", data, kNoMetaFlags);
    m_Current.Node().m_ByteSize = 4;
    CloseField();
}

void TypeTreeTransfer::CloseArrayField()
{
    if (!m_Current.IsNull())
        m_Current.Node().m_ByteSize = -1;
    CloseField();
}

void TypeTreeTransfer::Align()
{
    if (m_Current.IsNull() || m_Current.FirstChild().IsNull())
        return;
    m_Current.LastChild().Node().m_MetaFlag |= kMetaAlignAfter;
    m_Current.Node().m_MetaFlag |= kMetaChildAligns;
}

void TypeTreeTransfer::TransferTypelessDataHeader(const char* name, int32_t&)
{
    OpenArrayField(name, "TypelessData", nullptr, kNoMetaFlags);
    uint8_t element = 0;
    TransferBasic(element, "data", kNoMetaFlags);
    m_InTypelessData = true;
    CloseArrayField();
    Align();
}

void TypeTreeTransfer::TransferStreamingInfo(const char* name, StreamingInfo& info)
{
    OpenField(name, "StreamingInfo", &info, kNoMetaFlags);
    Transfer(info.offset, "offset");
    Transfer(info.size, "size");
    Transfer(info.path, "path");
    CloseField();
}

void TypeTreeTransfer::TransferColorRGBA32(ColorRGBA32& value)
{
    OpenField("rgba", "unsigned int", &value, kMetaCompactForm);
    m_Current.Node().m_ByteSize = 4;
    CloseField();
}
