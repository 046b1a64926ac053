#pragma once
#include <new>
#include <type_traits>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

// How an engine class declares itself: its static record, the record getter of its virtual slot and
// its registration function (which calls TypeRegistry::RegisterClass; see MakeClassRegistration).
#define TESSALY_DECLARE_OBJECT_CLASS(ClassName)                                                                        \
public:                                                                                                                \
    static ClassTypeRecord s_TypeRecord;                                                                               \
    static const ClassTypeRecord* GetStaticTypeRecord()                                                                \
    {                                                                                                                  \
        return &s_TypeRecord;                                                                                          \
    }                                                                                                                  \
    const ClassTypeRecord* GetTypeRecord() const override                                                              \
    {                                                                                                                  \
        return &s_TypeRecord;                                                                                          \
    }                                                                                                                  \
    static void RegisterObjectClass();                                                                                 \
    /* The stored type of references to the class. */                                                                  \
    static const char* GetPPtrTypeString()                                                                             \
    {                                                                                                                  \
        return "PPtr<" #ClassName ">";                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
private:

// The six transfer slots of a class whose fields are its member template Transfer; defined by
// TESSALY_IMPLEMENT_TRANSFER_SLOTS (ObjectTransfer.h). Leaves the class in its public section.
#define TESSALY_DECLARE_TRANSFER_SLOTS                                                                                 \
public:                                                                                                                \
    void TransferWrite(WriteTransfer& transfer) override;                                                              \
    void TransferRead(ReadTransfer& transfer) override;                                                                \
    void TransferRemapPPtrs(PPtrRemapVisitor& transfer) override;                                                      \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;                                                        \
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override;                                                  \
    void TransferSafeRead(SafeReadTransfer& transfer) override;

// Objects are built under the caller's label with alignment 16 and freed under the label in their
// flags word.
template <class T> Object* ProduceObjectOfClass(MemLabel label, ObjectCreationMode creationMode)
{
    void* memory = AllocateWithLabel(sizeof(T), alignof(T) > 16 ? alignof(T) : 16, label, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(label, creationMode);
}

// The factory of abstract classes.
inline Object* ProduceNothing(MemLabel, ObjectCreationMode)
{
    return nullptr;
}

template <class T>
ClassRegistration MakeClassRegistration(const ClassTypeRecord* base, int32_t classID, const char* name,
                                        const char* nameSpace, bool isAbstract)
{
    ClassRegistration registration;
    registration.base = base;
    if constexpr (std::is_abstract_v<T>)
        registration.factory = &ProduceNothing;
    else
        registration.factory = isAbstract ? &ProduceNothing : &ProduceObjectOfClass<T>;
    registration.name = name;
    registration.nameSpace = nameSpace;
    registration.classID = classID;
    registration.size = static_cast<int32_t>(sizeof(T));
    registration.isAbstract = isAbstract ? 1 : 0;
    registration.staticRecord = &T::s_TypeRecord;
    return registration;
}
