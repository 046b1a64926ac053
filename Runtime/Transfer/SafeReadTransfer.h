#pragma once
#include <climits>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ValueTransfers.h"
#include "Runtime/Transfer/BlockCacheReader.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/StreamingInfo.h"
#include "Runtime/Transfer/TransferCommon.h"
#include "Runtime/Transfer/TypeTree.h"

// Reads data written with another layout, checked against the type tree it was stored with. Each
// field the routine asks for is looked up by name (or by a registered old name) among the stored
// children of the current field; OpenField answers whether it is absent (0: the member keeps its
// value), readable (1), readable in place and in bulk (2: fixed size, no alignment inside) or stored
// as another type (-1, with the registered conversion or null). Stored arrays and fields that are
// not asked for are stepped over by walking the stored tree; counts read on the way are checked
// against the object's bytes. One per thread and object.
class SafeReadTransfer : public TransferCommon
{
public:
    using ConversionFunction = SafeReadConversion<SafeReadTransfer>;

    explicit SafeReadTransfer(uint32_t flags = 0, MemLabel label = kMemDefault);

    // Per object: the stored tree, then the object's byte range.
    void SetStoredType(const TypeTree& tree) { m_StoredRoot = tree.Root(); }
    void SetRenamedFields(const RenamedFieldRegistry* map) { m_ReaderRenamedFields = map; }
    void InitRead(CacheReaderBase& cacher, size_t position, size_t size);
    size_t End() { return m_Cache.End(); }

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);

    int OpenField(const char* name, const char* typeName, ConversionFunction& conversion, bool allowTypeMismatch);
    void CloseField();
    // On presence the stored count is in size (left as given when the count itself is absent).
    bool OpenArrayField(const char* name, const char* typeName, int32_t& size);
    void CloseArrayField();
    void SetFieldVersion(int version)
    {
        if (!m_Fields.empty())
            m_Fields.back().version = version;
    }
    bool IsCurrentVersion() const { return !m_Fields.empty() && StoredVersion() == m_Fields.back().version; }
    bool IsStoredVersion(int version) const { return StoredVersion() == version; }
    bool IsStoredVersionAtMost(int version) const { return StoredVersion() <= version; }
    bool DidCloseField() const { return m_FieldClosed; }

    // Byte position of the current field's data.
    int64_t GetPosition() const { return m_Fields.empty() ? m_FirstPosition : m_Fields.back().position; }
    TypeTreeCursor GetStoredCursor() const { return m_Fields.back().type; }
    BlockCacheReader& GetCachedReader() { return m_Cache; }
    // The current field's value in the stored width, in host order.
    template <class T> void ReadStoredValue(T& value)
    {
        m_Cache.ReadValueAt(value, GetPosition());
        if (IsSwapped())
            value = ByteSwapValue(value);
    }

    void Align() {}
    void TransferTypelessDataHeader(const char* name, int32_t& size);
    void TransferTypelessData(size_t size, void* data);
    void TransferStreamingInfo(const char* name, StreamingInfo& info);
    void TransferColorRGBA32(ColorRGBA32& value);

private:
    struct StackedField
    {
        TypeTreeCursor type;
        const char* requestedType;
        int64_t position;
        int32_t version;
        int64_t cachedPosition;
        TypeTreeCursor cachedChild;
        // Index of this field among its array's elements; -1 when it is no element.
        int32_t element;
    };
    struct ArrayPosition
    {
        int32_t index;
        int64_t cachedPosition;
        int32_t cachedIndex;
        // The stored element count, to find where the array ends.
        int32_t count;
    };

    // The stored version of the current field; 1 outside every field.
    int StoredVersion() const
    {
        return m_Fields.empty() ? 1 : static_cast<int16_t>(m_Fields.back().type.Node().m_Version);
    }
    void PushField(const TypeTreeCursor& node, const char* typeName, int64_t position, int32_t element = -1);
    // Pops the top field and moves its parent's cache (or its array's) past its stored data, so the
    // next lookup starts there and the root's close leaves the cursor at the object's end.
    void PopField(const ArrayPosition* array);
    // Where the field's stored data ends; only what was not read yet is walked.
    int64_t FieldEnd(const StackedField& field, const ArrayPosition* array);
    bool NameMatches(const TypeTreeCursor& child, const char* name, const RenamedFieldRegistry::OldNameSet* global,
                     const RenamedFieldRegistry::OldNameSet* reader) const;
    // Moves the position past one stored node.
    void WalkStoredField(const TypeTreeCursor& node, int64_t& position);
    bool CheckCount(int64_t count, const TypeTreeCursor& element, int64_t position);
    void ResetElementIndex()
    {
        if (!m_Arrays.empty())
            m_Arrays.back().index = 0;
    }

    template <class T> void TransferBasic(T& value, const char* name);
    template <class T> void TransferString(T& value, const char* name);
    template <class T> void TransferArray(T& value, const char* name);
    template <class U> static const char* ElementTypeString();

    BlockCacheReader m_Cache;
    int32_t m_FirstPosition = 0;
    int32_t m_Size = 0;
    TypeTreeCursor m_StoredRoot;
    dynamic_array<StackedField> m_Fields;
    dynamic_array<ArrayPosition> m_Arrays;
    bool m_FieldClosed = false;
    const RenamedFieldRegistry* m_ReaderRenamedFields = nullptr;
};

template <class U> const char* SafeReadTransfer::ElementTypeString()
{
    if constexpr (kIsSerializeBasic<U>)
        return BasicTypeString<U>();
    else if constexpr (kIsSerializeString<U>)
        return "string";
    else if constexpr (kIsSerializeAnyArray<U>)
        return "vector";
    else
        return SerializeTraits<U>::GetTypeString();
}

template <class T> void SafeReadTransfer::TransferBasic(T& value, const char* name)
{
    ConversionFunction conversion = nullptr;
    const int found = OpenField(name, BasicTypeString<T>(), conversion, false);
    if (found == 0)
        return;
    if (found > 0)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            uint8_t stored;
            ReadStoredValue(stored);
            value = stored != 0;
        }
        else
        {
            ReadStoredValue(value);
        }
    }
    else if (conversion != nullptr)
    {
        conversion(&value, *this);
    }
    CloseField();
}

template <class T> void SafeReadTransfer::TransferString(T& value, const char* name)
{
    ConversionFunction conversion = nullptr;
    if (OpenField(name, "string", conversion, true) == 0)
        return;
    int32_t count = static_cast<int32_t>(value.size());
    if (OpenArrayField("Array", "Array", count))
    {
        value.resize(static_cast<size_t>(count));
        if (count != 0 && value.size() == static_cast<size_t>(count))
        {
            const int found = OpenField("data", "char", conversion, false);
            if (found == 2 && m_Fields.back().type.Node().m_ByteSize == 1)
            {
                const int64_t start = GetPosition();
                CloseField();
                m_Cache.SetAbsolutePosition(static_cast<size_t>(start));
                m_Cache.Read(value.data(), static_cast<size_t>(count));
            }
            else if (found != 0)
            {
                CloseField();
                ResetElementIndex();
                for (int32_t i = 0; i < count; i++)
                {
                    char c = value[i];
                    TransferBasic(c, "data");
                    value[i] = c;
                }
            }
        }
        CloseArrayField();
    }
    CloseField();
}

template <class T> void SafeReadTransfer::TransferArray(T& value, const char* name)
{
    using Element = typename T::value_type;
    ConversionFunction conversion = nullptr;
    if (OpenField(name, "vector", conversion, true) == 0)
        return;
    int32_t count = static_cast<int32_t>(value.size());
    if (OpenArrayField("Array", "Array", count))
    {
        if (ResizeStoredArray(value, static_cast<size_t>(count), GetMemLabel(), true) && count != 0)
        {
            const int found = OpenField("data", ElementTypeString<Element>(), conversion, !kIsSerializeBasic<Element>);
            ResetElementIndex();
            bool bulk = false;
            if constexpr ((kIsSerializeBasic<Element> && !std::is_same_v<Element, bool>) ||
                          std::is_same_v<Element, Vector3f>)
            {
                const TypeTreeCursor stored = m_Fields.back().type;
                bulk = found == 2 && stored.Node().m_ByteSize == static_cast<int32_t>(sizeof(Element)) &&
                       std::strcmp(stored.TypeName(), ElementTypeString<Element>()) == 0;
                if (bulk)
                {
                    const int64_t start = GetPosition();
                    CloseField();
                    m_Cache.SetAbsolutePosition(static_cast<size_t>(start));
                    m_Cache.Read(value.data(), static_cast<size_t>(count) * sizeof(Element));
                    if (IsSwapped())
                    {
                        using Scalar = std::conditional_t<std::is_same_v<Element, Vector3f>, float, Element>;
                        Scalar* scalars = reinterpret_cast<Scalar*>(value.data());
                        for (size_t i = 0; i < static_cast<size_t>(count) * sizeof(Element) / sizeof(Scalar); i++)
                            scalars[i] = ByteSwapValue(scalars[i]);
                    }
                }
            }
            if (!bulk && found != 0)
            {
                CloseField();
                for (Element& element : value)
                    Transfer(element, "data");
            }
        }
        CloseArrayField();
    }
    CloseField();
}

template <class T> void SafeReadTransfer::Transfer(T& value, const char* name, uint32_t)
{
    if constexpr (kIsSerializeBasic<T>)
        TransferBasic(value, name);
    else if constexpr (kIsSerializeString<T>)
        TransferString(value, name);
    else if constexpr (kIsSerializeAnyArray<T>)
        TransferArray(value, name);
    else
    {
        ConversionFunction conversion = nullptr;
        const int found = OpenField(name, SerializeTraits<T>::GetTypeString(), conversion, true);
        if (found == 0)
            return;
        if constexpr (requires { value.Transfer(*this); })
            value.Transfer(*this);
        else if constexpr (requires { value.TransferSafeRead(*this); })
            value.TransferSafeRead(*this);
        else
            SerializeTraits<T>::Transfer(value, *this);
        CloseField();
    }
}

// The registry of conversions between stored and requested basic types, filled while the persistent
// manager exists and read without locks meanwhile.
void RegisterConversion(const char* storedType, const char* requestedType,
                        SafeReadTransfer::ConversionFunction function);
SafeReadTransfer::ConversionFunction FindConversion(const char* storedType, const char* requestedType);
// The engine's conversions between basic types: widths, signedness, booleans, floats, class ids.
void RegisterAllowedTypeConversions();
void ClearTypeConversions();
