#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/GenerateIDFunctor.h"
#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/StreamingInfo.h"
#include "Runtime/Transfer/TransferCommon.h"

class Object;

// Visits every reference of an object without any stream and hands each one to a GenerateIDFunctor,
// with the meta flags in force at that field; with write-back on, the reference takes the answer.
// Values without references inside are passed over.
class PPtrRemapVisitor : public TransferCommon
{
public:
    PPtrRemapVisitor(GenerateIDFunctor& functor, bool writeBack, uint32_t flags = 0);

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);

    // A reference held as an instance id (a PPtr).
    void VisitReference(int32_t& instanceID, uint32_t metaFlags);
    // A reference held as an object pointer: written back as the object the new id names.
    void VisitObjectReference(Object*& object, uint32_t metaFlags);

    void PushFieldFlags(uint32_t flags);
    void PopFieldFlags();
    uint32_t GetCurrentMetaFlags() const { return m_CurrentMetaFlags; }
    bool IsWritingBack() const { return m_WriteBack; }

    void Align() {}
    void SetFieldVersion(int) {}
    void TransferTypelessDataHeader(const char*, int32_t&) {}
    void TransferTypelessData(size_t, const void*) {}
    void TransferStreamingInfo(const char*, StreamingInfo&) {}
    void TransferColorRGBA32(ColorRGBA32&) {}

private:
    GenerateIDFunctor* m_Functor;
    dynamic_array<uint32_t> m_MetaFlagStack;
    uint32_t m_CurrentMetaFlags = 0;
    bool m_WriteBack;
};

template <class T> void PPtrRemapVisitor::Transfer(T& value, const char*, uint32_t metaFlags)
{
    if constexpr (kIsSerializeBasic<T> || kIsSerializeString<T>)
    {
        (void)value;
        (void)metaFlags;
    }
    else if constexpr (kIsSerializeAnyArray<T>)
    {
        using Element = typename T::value_type;
        if constexpr (!kIsSerializeBasic<Element> && !kIsPlainArrayElement<Element>)
        {
            if (metaFlags != 0)
                PushFieldFlags(metaFlags);
            for (auto& element : value)
                Transfer(element, "data");
            if (metaFlags != 0)
                PopFieldFlags();
        }
    }
    else
    {
        if (metaFlags != 0)
            PushFieldFlags(metaFlags);
        if constexpr (requires { value.Transfer(*this); })
            value.Transfer(*this);
        else if constexpr (requires { SerializeTraits<T>::Transfer(value, *this); })
            SerializeTraits<T>::Transfer(value, *this);
        if (metaFlags != 0)
            PopFieldFlags();
    }
}
