#include "Runtime/Transfer/SafeReadTransfer.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"

SafeReadTransfer::SafeReadTransfer(uint32_t flags, MemLabel label)
    : TransferCommon(flags, label), m_Fields(kMemSerialization), m_Arrays(kMemSerialization)
{
    m_Fields.reserve(64);
    m_Arrays.reserve(64);
}

void SafeReadTransfer::InitRead(CacheReaderBase& cacher, size_t position, size_t size)
{
    m_FirstPosition = static_cast<int32_t>(position);
    m_Size = static_cast<int32_t>(size);
    m_Fields.clear();
    m_Arrays.clear();
    m_Cache.InitRead(cacher, position, size);
}

void SafeReadTransfer::PushField(const TypeTreeCursor& node, const char* typeName, int64_t position, int32_t element)
{
    m_Fields.push_back(StackedField{node, typeName, position, 1, position, node.FirstChild(), element});
}

bool SafeReadTransfer::NameMatches(const TypeTreeCursor& child, const char* name,
                                   const RenamedFieldRegistry::OldNameSet* global,
                                   const RenamedFieldRegistry::OldNameSet* reader) const
{
    const char* stored = child.FieldName();
    if (std::strcmp(stored, name) == 0)
        return true;
    for (const RenamedFieldRegistry::OldNameSet* set : {reader, global})
    {
        if (set != nullptr && std::find(set->begin(), set->end(), stored) != set->end())
            return true;
    }
    return false;
}

int SafeReadTransfer::OpenField(const char* name, const char* typeName, ConversionFunction& conversion,
                                bool allowTypeMismatch)
{
    conversion = nullptr;
    m_FieldClosed = false;
    if (m_Fields.empty())
    {
        if (m_StoredRoot.IsNull())
            return 0;
        if (std::strcmp(name, m_StoredRoot.FieldName()) != 0)
            ErrorString("name != m_OldBaseType.Name ()");
        PushField(m_StoredRoot, typeName, m_FirstPosition);
        return 1;
    }

    StackedField& current = m_Fields.back();
    TypeTreeCursor child = current.cachedChild;
    int64_t position = current.cachedPosition;
    while (!child.IsNull() && std::strcmp(child.FieldName(), name) != 0)
    {
        WalkStoredField(child, position);
        child = child.NextSibling();
    }
    if (child.IsNull())
    {
        const RenamedFieldRegistry::OldNameSet* global =
            FindRenamedFieldSet(GetRenamedFieldRegistry(), current.requestedType, name);
        const RenamedFieldRegistry::OldNameSet* reader =
            FindRenamedFieldSet(m_ReaderRenamedFields, current.requestedType, name);
        child = current.type.FirstChild();
        position = current.position;
        while (!child.IsNull() && !NameMatches(child, name, global, reader))
        {
            WalkStoredField(child, position);
            child = child.NextSibling();
        }
        if (child.IsNull())
            return 0;
    }
    current.cachedChild = child;
    current.cachedPosition = position;

    int32_t elementIndex = -1;
    if (current.type.Node().m_IsArray != 0 && child != current.type.FirstChild() && !m_Arrays.empty())
    {
        ArrayPosition& array = m_Arrays.back();
        const int32_t k = array.index;
        elementIndex = k;
        const TypeTreeNode& element = child.Node();
        if (element.m_ByteSize != -1 && (element.m_MetaFlag & (kMetaAlignAfter | kMetaChildAligns)) == 0)
        {
            position += static_cast<int64_t>(k) * element.m_ByteSize;
        }
        else
        {
            int32_t start = 0;
            if (array.cachedIndex <= k)
            {
                position = array.cachedPosition;
                start = array.cachedIndex;
            }
            for (int32_t i = start; i < k && !m_Cache.IsOutOfBounds(); i++)
                WalkStoredField(child, position);
            array.cachedIndex = k;
            array.cachedPosition = position;
        }
        array.index++;
    }

    PushField(child, typeName, position, elementIndex);
    const TypeTreeNode& node = child.Node();
    if (allowTypeMismatch || std::strcmp(child.TypeName(), typeName) == 0)
    {
        if (node.m_ByteSize == -1)
            return 1;
        return (node.m_MetaFlag & (kMetaAlignAfter | kMetaChildAligns)) == 0 ? 2 : 1;
    }
    conversion = FindConversion(child.TypeName(), typeName);
    return -1;
}

void SafeReadTransfer::CloseField()
{
    PopField(nullptr);
    m_FieldClosed = true;
}

void SafeReadTransfer::PopField(const ArrayPosition* array)
{
    if (m_Fields.empty())
        return;
    const StackedField closed = m_Fields.back();
    m_Fields.resize(m_Fields.size() - 1);
    const int64_t end = FieldEnd(closed, array);
    if (m_Fields.empty())
    {
        // The whole object was read: End answers where its stored data ends, whatever was read last.
        if (!m_Cache.IsOutOfBounds())
            m_Cache.SetAbsolutePosition(static_cast<size_t>(std::max<int64_t>(end, 0)));
        return;
    }
    if (closed.element >= 0)
    {
        if (!m_Arrays.empty())
        {
            ArrayPosition& elements = m_Arrays.back();
            elements.cachedIndex = closed.element + 1;
            elements.cachedPosition = end;
        }
        return;
    }
    StackedField& parent = m_Fields.back();
    parent.cachedChild = closed.type.NextSibling();
    parent.cachedPosition = end;
}

int64_t SafeReadTransfer::FieldEnd(const StackedField& field, const ArrayPosition* array)
{
    const TypeTreeNode& node = field.type.Node();
    int64_t end = field.position;
    if (node.m_ByteSize != -1 && (node.m_MetaFlag & kMetaChildAligns) == 0)
    {
        end += node.m_ByteSize;
    }
    else if (node.m_IsArray != 0 && array != nullptr)
    {
        const TypeTreeCursor elementType =
            field.type.FirstChild().IsNull() ? TypeTreeCursor() : field.type.FirstChild().NextSibling();
        end += 4;
        if (!elementType.IsNull() && array->count > 0)
        {
            const TypeTreeNode& elementNode = elementType.Node();
            if (elementNode.m_ByteSize != -1 && (elementNode.m_MetaFlag & (kMetaAlignAfter | kMetaChildAligns)) == 0)
            {
                end += static_cast<int64_t>(array->count) * elementNode.m_ByteSize;
            }
            else
            {
                int32_t start = 0;
                if (array->cachedIndex <= array->count)
                {
                    start = array->cachedIndex;
                    end = array->cachedPosition;
                }
                for (int32_t i = start; i < array->count && !m_Cache.IsOutOfBounds(); i++)
                    WalkStoredField(elementType, end);
            }
        }
    }
    else if (node.m_IsArray != 0)
    {
        WalkStoredField(field.type, end);
        return end;
    }
    else
    {
        end = field.cachedPosition;
        for (TypeTreeCursor child = field.cachedChild; !child.IsNull(); child = child.NextSibling())
            WalkStoredField(child, end);
    }
    if ((node.m_MetaFlag & kMetaAlignAfter) != 0)
        end = (end + 3) & ~int64_t(3);
    return end;
}

bool SafeReadTransfer::CheckCount(int64_t count, const TypeTreeCursor& element, int64_t position)
{
    int64_t elementSize = 1;
    if (!element.IsNull() && element.Node().m_ByteSize > 0 && (element.Node().m_MetaFlag & kMetaChildAligns) == 0)
        elementSize = element.Node().m_ByteSize;
    return m_Cache.CheckStoredCount(count, static_cast<size_t>(elementSize),
                                    static_cast<size_t>(std::max<int64_t>(position, 0)));
}

bool SafeReadTransfer::OpenArrayField(const char* name, const char* typeName, int32_t& size)
{
    ConversionFunction conversion = nullptr;
    if (OpenField(name, typeName, conversion, true) == 0)
        return false;
    int32_t count = size;
    const int found = OpenField("size", "int", conversion, false);
    if (found != 0)
    {
        if (found > 0)
            ReadStoredValue(count);
        else if (conversion != nullptr)
            conversion(&count, *this);
        const int64_t dataStart = GetPosition() + 4;
        CloseField();
        if (!CheckCount(count, m_Fields.back().type.FirstChild().NextSibling(), dataStart))
            count = 0;
    }
    size = count;
    m_Arrays.push_back(ArrayPosition{0, 0, INT32_MAX, count});
    return true;
}

void SafeReadTransfer::CloseArrayField()
{
    if (m_Arrays.empty())
    {
        CloseField();
        return;
    }
    const ArrayPosition array = m_Arrays.back();
    m_Arrays.resize(m_Arrays.size() - 1);
    PopField(&array);
    m_FieldClosed = true;
}

void SafeReadTransfer::WalkStoredField(const TypeTreeCursor& cursor, int64_t& position)
{
    const TypeTreeNode& node = cursor.Node();
    if (node.m_ByteSize != -1 && (node.m_MetaFlag & kMetaChildAligns) == 0)
    {
        position += node.m_ByteSize;
    }
    else if (node.m_IsArray != 0)
    {
        int32_t count = 0;
        m_Cache.ReadValueAt(count, position);
        if (IsSwapped())
            count = ByteSwapValue(count);
        position += 4;
        const TypeTreeCursor element =
            cursor.FirstChild().IsNull() ? TypeTreeCursor() : cursor.FirstChild().NextSibling();
        if (element.IsNull() || !CheckCount(count, element, position))
            return;
        const TypeTreeNode& elementNode = element.Node();
        if (elementNode.m_ByteSize != -1 && (elementNode.m_MetaFlag & (kMetaAlignAfter | kMetaChildAligns)) == 0)
            position += static_cast<int64_t>(count) * elementNode.m_ByteSize;
        else
        {
            for (int32_t i = 0; i < count && !m_Cache.IsOutOfBounds(); i++)
                WalkStoredField(element, position);
        }
    }
    else
    {
        for (TypeTreeCursor child = cursor.FirstChild(); !child.IsNull(); child = child.NextSibling())
            WalkStoredField(child, position);
    }
    if ((node.m_MetaFlag & kMetaAlignAfter) != 0)
        position = (position + 3) & ~int64_t(3);
}

void SafeReadTransfer::TransferTypelessDataHeader(const char* name, int32_t& size)
{
    size = 0;
    if (OpenArrayField(name, "TypelessData", size))
        CloseArrayField();
}

void SafeReadTransfer::TransferTypelessData(size_t size, void* data)
{
    if (size != 0 && data != nullptr)
        m_Cache.Read(data, size);
}

void SafeReadTransfer::TransferStreamingInfo(const char* name, StreamingInfo& info)
{
    ConversionFunction conversion = nullptr;
    if (OpenField(name, "StreamingInfo", conversion, true) == 0)
        return;
    Transfer(info.offset, "offset");
    Transfer(info.size, "size");
    Transfer(info.path, "path");
    CloseField();
}

// The four bytes keep their storage order, swapped data included.
void SafeReadTransfer::TransferColorRGBA32(ColorRGBA32& value)
{
    ConversionFunction conversion = nullptr;
    const int found = OpenField("rgba", "unsigned int", conversion, false);
    if (found == 0)
        return;
    if (found > 0)
    {
        uint32_t stored;
        m_Cache.ReadValueAt(stored, GetPosition());
        std::memcpy(&value, &stored, sizeof(stored));
    }
    else if (conversion != nullptr)
    {
        uint32_t converted;
        std::memcpy(&converted, &value, sizeof(converted));
        conversion(&converted, *this);
        std::memcpy(&value, &converted, sizeof(converted));
    }
    CloseField();
}
