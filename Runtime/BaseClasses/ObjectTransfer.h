#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/TransferFunctions.h"

class TypeTree;

// What the object classes' transfer routines share beyond the backends: the root field, references
// held as object pointers, and the slot definitions.

// The meta flags of the references between a game object and its components.
constexpr uint32_t kComponentLinkMetaFlags = 0x41;

template <class TransferFunction>
inline constexpr bool kIsBinaryReadTransfer =
    std::is_same_v<TransferFunction, ReadTransfer> || std::is_same_v<TransferFunction, ReadSwappedTransfer>;
template <class TransferFunction>
inline constexpr bool kIsReadingTransfer =
    kIsBinaryReadTransfer<TransferFunction> || std::is_same_v<TransferFunction, SafeReadTransfer>;

// The object a reference read from data names, when it is a T; data may name an object of any class.
template <class T> T* ResolveTransferredReference(int32_t instanceID, uint32_t transferFlags)
{
    Object* object = ResolvePPtrInstanceID(instanceID, (transferFlags & kTransferSerializedFileReadMode) != 0);
    if (object == nullptr || !object->IsDerivedFrom(*T::GetStaticTypeRecord()))
        return nullptr;
    return static_cast<T*>(object);
}

// A reference kept in memory as an object pointer, stored as a PPtr.
template <class T, class TransferFunction>
void TransferObjectReference(TransferFunction& transfer, T*& object, const char* name, uint32_t metaFlags)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        Object* target = object;
        transfer.VisitObjectReference(target, metaFlags);
        object =
            target != nullptr && target->IsDerivedFrom(*T::GetStaticTypeRecord()) ? static_cast<T*>(target) : nullptr;
    }
    else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, T::GetPPtrTypeString(), &object, metaFlags);
        int32_t instanceID = 0;
        TransferPPtrFields(transfer, instanceID);
        transfer.CloseField();
    }
    else
    {
        // A binary read overwrites the field, whose memory may not hold a pointer yet.
        PPtr<T> reference(kIsBinaryReadTransfer<TransferFunction> ? static_cast<T*>(nullptr) : object);
        transfer.Transfer(reference, name, metaFlags);
        if constexpr (kIsReadingTransfer<TransferFunction>)
            object = ResolveTransferredReference<T>(reference.GetInstanceID(), transfer.GetFlags());
    }
}

// A flag kept as a byte, stored as "bool".
template <class TransferFunction> void TransferByteAsBool(TransferFunction& transfer, uint8_t& value, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, "bool", &value, kNoMetaFlags);
        transfer.GetCursor().Node().m_ByteSize = 1;
        transfer.CloseField();
    }
    else
    {
        bool flag = value != 0;
        transfer.Transfer(flag, name);
        value = flag ? 1 : 0;
    }
}

// A name kept as a shared string, stored as "string". A read that brings another text hands it to
// assign; an absent or equal name keeps the stored string and its sharing.
template <class TransferFunction, class Assign>
void TransferStoredName(TransferFunction& transfer, const char* current, const char* name, uint32_t metaFlags,
                        Assign assign)
{
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        EngineString text(kIsBinaryReadTransfer<TransferFunction> ? "" : current);
        transfer.Transfer(text, name, metaFlags);
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            if (std::strcmp(text.c_str(), current) != 0)
                assign(text.c_str());
        }
    }
}

// The object as the root field "Base", whose type is the object's class name.
template <class T, class TransferFunction> void TransferObjectRoot(T& object, TransferFunction& transfer)
{
    object.Transfer(transfer);
}

template <class T> void TransferObjectRoot(T& object, TypeTreeTransfer& transfer)
{
    transfer.OpenField("Base", object.GetTypeRecord()->name, &object, kNoMetaFlags);
    object.Transfer(transfer);
    transfer.CloseField();
}

// A root stored as another type is handed to the registered conversion for the whole object.
template <class T> void TransferObjectRoot(T& object, SafeReadTransfer& transfer)
{
    SafeReadTransfer::ConversionFunction conversion = nullptr;
    const int found = transfer.OpenField("Base", object.GetTypeRecord()->name, conversion, false);
    if (found == 0)
        return;
    if (found > 0)
        object.Transfer(transfer);
    else if (conversion != nullptr)
        conversion(&object, transfer);
    transfer.CloseField();
}

// Defines the slots that TESSALY_DECLARE_TRANSFER_SLOTS declares.
#define TESSALY_IMPLEMENT_TRANSFER_SLOTS(ClassName)                                                                    \
    void ClassName::TransferWrite(WriteTransfer& transfer)                                                             \
    {                                                                                                                  \
        TransferObjectRoot(*this, transfer);                                                                           \
    }                                                                                                                  \
    void ClassName::TransferRead(ReadTransfer& transfer)                                                               \
    {                                                                                                                  \
        TransferObjectRoot(*this, transfer);                                                                           \
    }                                                                                                                  \
    void ClassName::TransferRemapPPtrs(PPtrRemapVisitor& transfer)                                                     \
    {                                                                                                                  \
        TransferObjectRoot(*this, transfer);                                                                           \
    }                                                                                                                  \
    void ClassName::TransferTypeTree(TypeTreeTransfer& transfer)                                                       \
    {                                                                                                                  \
        TransferObjectRoot(*this, transfer);                                                                           \
    }                                                                                                                  \
    void ClassName::TransferReadSwapped(ReadSwappedTransfer& transfer)                                                 \
    {                                                                                                                  \
        TransferObjectRoot(*this, transfer);                                                                           \
    }                                                                                                                  \
    void ClassName::TransferSafeRead(SafeReadTransfer& transfer)                                                       \
    {                                                                                                                  \
        TransferObjectRoot(*this, transfer);                                                                           \
    }

// Describes the object's stored layout: the tree is reset and filled by the object's type-tree slot,
// with byte offsets of the fields inside the object.
void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t transferFlags);
