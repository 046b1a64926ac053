#pragma once
#include <cstdint>

#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/StreamingInfo.h"
#include "Runtime/Transfer/TransferCommon.h"
#include "Runtime/Transfer/TypeTree.h"

// Builds a TypeTree by running an object's routine: every field opens a node below the current one,
// sizes fold into the parent as fields close, Align marks the last closed field. Fields inside the
// object's memory (or the second range, a script's managed instance) record their byte offsets.
class TypeTreeTransfer : public TransferCommon
{
public:
    // The tree is reset to its root, which the object's first field then becomes.
    TypeTreeTransfer(TypeTree& tree, uint32_t flags, const void* objectBase = nullptr, size_t objectSize = 0,
                     const void* secondBase = nullptr, size_t secondSize = 0);

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);

    void OpenField(const char* name, const char* typeName, const void* data, uint32_t metaFlags);
    void CloseField();
    // Opens the array node with its "size" child; the caller transfers one element named "data".
    void OpenArrayField(const char* name, const char* typeName, const void* data, uint32_t metaFlags);
    void CloseArrayField();
    void SetFieldVersion(int version)
    {
        if (!m_Current.IsNull())
            m_Current.Node().m_Version = static_cast<uint16_t>(version);
    }
    void Align();
    TypeTreeCursor GetCursor() const { return m_Current; }

    void TransferTypelessDataHeader(const char* name, int32_t& size);
    void TransferTypelessData(size_t, const void*) { m_InTypelessData = false; }
    void TransferStreamingInfo(const char* name, StreamingInfo& info);
    void TransferColorRGBA32(ColorRGBA32& value);

private:
    template <class T> void TransferBasic(T& value, const char* name, uint32_t metaFlags)
    {
        OpenField(name, BasicTypeString<T>(), &value, metaFlags);
        m_Current.Node().m_ByteSize = sizeof(T);
        CloseField();
    }

    TypeTree* m_Tree;
    TypeTreeCursor m_Current;
    const uint8_t* m_ObjectBase;
    size_t m_ObjectSize;
    const uint8_t* m_SecondBase;
    size_t m_SecondSize;
    int32_t m_Index = 0;
    bool m_InTypelessData = false;
};

template <class T> void TypeTreeTransfer::Transfer(T& value, const char* name, uint32_t metaFlags)
{
    if constexpr (kIsSerializeBasic<T>)
    {
        TransferBasic(value, name, metaFlags);
    }
    else if constexpr (kIsSerializeString<T>)
    {
        OpenField(name, "string", &value, metaFlags);
        OpenArrayField("Array", "Array", nullptr, kMetaCompactForm);
        char element = 0;
        TransferBasic(element, "data", kNoMetaFlags);
        CloseArrayField();
        Align();
        CloseField();
    }
    else if constexpr (kIsSerializeAnyArray<T>)
    {
        OpenField(name, "vector", &value, metaFlags);
        OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        typename T::value_type element{};
        Transfer(element, "data");
        CloseArrayField();
        CloseField();
    }
    else
    {
        OpenField(name, SerializeTraits<T>::GetTypeString(), &value, metaFlags);
        if constexpr (requires { value.Transfer(*this); })
            value.Transfer(*this);
        else if constexpr (requires { value.TransferTypeTree(*this); })
            value.TransferTypeTree(*this);
        else
            SerializeTraits<T>::Transfer(value, *this);
        CloseField();
    }
}
