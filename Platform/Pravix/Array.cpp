#include "Platform/Pravix/Array.h"

#include <limits>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
namespace pravix
{
struct ArrayLayout
{
    static_assert(offsetof(ArrayBase, m_Length) == 24, "native code reads an array's length at byte 24");
    static_assert(sizeof(ArrayBase) == 32, "native code reads an array's elements from byte 32");
};
} // namespace pravix
#pragma GCC diagnostic pop

namespace pravix
{
void ThrowIndexOutOfRange()
{
    Throw(NewObject<IndexOutOfRangeException>());
}

namespace
{
using ArrayConstructor = Object* (*)(void*);

ArrayConstructor PrimitiveArrayConstructor(ElementType kind)
{
    switch (kind)
    {
    case kElementBoolean:
        return &Array<bool>::ConstructIn;
    case kElementChar:
        return &Array<char16_t>::ConstructIn;
    case kElementI1:
        return &Array<int8_t>::ConstructIn;
    case kElementU1:
        return &Array<uint8_t>::ConstructIn;
    case kElementI2:
        return &Array<int16_t>::ConstructIn;
    case kElementU2:
        return &Array<uint16_t>::ConstructIn;
    case kElementI4:
        return &Array<int32_t>::ConstructIn;
    case kElementU4:
        return &Array<uint32_t>::ConstructIn;
    case kElementI8:
        return &Array<int64_t>::ConstructIn;
    case kElementU8:
        return &Array<uint64_t>::ConstructIn;
    case kElementR4:
        return &Array<float>::ConstructIn;
    case kElementR8:
        return &Array<double>::ConstructIn;
    default:
        return nullptr;
    }
}

// The C++ object an array of the element class is built as, so that a cast to the Array that C++ code
// names for it is sound: the typed array registered for it; else the Array its class record names; for
// a primitive its Array; for a class without a C++ type the Array of its nearest base class that has one.
ArrayConstructor TypedArrayConstructor(Class* elementClass)
{
    if (ArrayConstructor construct = elementClass->ArrayClass(1)->constructTypedArray.load(MemoryOrder::acquire))
        return construct;
    if (elementClass->constructArrayOfClass != nullptr)
        return elementClass->constructArrayOfClass;
    if (ArrayConstructor primitive = PrimitiveArrayConstructor(static_cast<ElementType>(elementClass->type.kind)))
        return primitive;
    if (elementClass->valueType || elementClass->isInterface)
        return nullptr;
    for (Class* klass = elementClass->parent; klass != nullptr; klass = klass->parent)
    {
        if (klass->constructArrayOfClass != nullptr)
            return klass->constructArrayOfClass;
    }
    return &Array<Ref<Object>>::ConstructIn;
}
} // namespace

ArrayBase* ArrayBase::New(Class* elementClass, int64_t length)
{
    void* storage = AllocateStorage(elementClass, length);
    Object* (*constructTyped)(void*) = TypedArrayConstructor(elementClass);
    auto* array =
        constructTyped != nullptr ? static_cast<ArrayBase*>(constructTyped(storage)) : new (storage) ArrayBase(kNoInit);
    array->Initialize(elementClass, length);
    return array;
}

void* ArrayBase::AllocateStorage(Class* elementClass, int64_t length)
{
    if (length < 0)
        Throw(NewObject<OverflowException>(Str("Arithmetic operation resulted in an overflow.")));
    const uint64_t elementSize = elementClass->elementSize;
    const uint64_t limit = (std::numeric_limits<int32_t>::max() - 32) / (elementSize == 0 ? 1 : elementSize);
    if (static_cast<uint64_t>(length) > limit)
        Throw(NewObject<OutOfMemoryException>(Str("Array dimensions exceeded supported range.")));
    Class* arrayClass = elementClass->ArrayClass(1);
    const size_t size = 32 + static_cast<size_t>(length) * elementSize;
    return arrayClass->hasReferences ? AllocateManaged(size) : AllocateManagedAtomic(size);
}

void ArrayBase::Initialize(Class* elementClass, int64_t length)
{
    Class::SetObjectClass(this, elementClass->ArrayClass(1));
    m_Length = static_cast<int32_t>(length);
}

ArrayBase* ArrayBase::NewMultiDimensional(Class* elementClass, const int32_t* lengths, int32_t rank)
{
    Class* arrayClass = elementClass->ArrayClass(rank);
    if (arrayClass == nullptr)
        Throw(NewObject<ArgumentOutOfRangeException>(Str("Array rank must be between 1 and 32.")));
    if (rank == 1)
        return New(elementClass, lengths[0]);
    const uint64_t elementSize = elementClass->elementSize;
    const uint64_t limit = (std::numeric_limits<int32_t>::max() - 32 - sizeof(ArrayBounds) * Class::kMaxArrayRank) /
                           (elementSize == 0 ? 1 : elementSize);
    uint64_t total = 1;
    for (int32_t i = 0; i < rank; i++)
    {
        if (lengths[i] < 0)
            Throw(NewObject<OverflowException>(Str("Arithmetic operation resulted in an overflow.")));
        total *= static_cast<uint64_t>(lengths[i]);
        // Checked per dimension, so the product never wraps before it is compared.
        if (total > limit)
            Throw(NewObject<OutOfMemoryException>(Str("Array dimensions exceeded supported range.")));
    }
    const size_t elementBytes = static_cast<size_t>(total * elementSize);
    const size_t boundsOffset = (32 + elementBytes + alignof(ArrayBounds) - 1) & ~(alignof(ArrayBounds) - 1);
    const size_t size = boundsOffset + sizeof(ArrayBounds) * static_cast<size_t>(rank);
    void* memory = arrayClass->hasReferences ? AllocateManaged(size) : AllocateManagedAtomic(size);
    auto* array = new (memory) ArrayBase(kNoInit);
    Class::SetObjectClass(array, arrayClass);
    array->m_Length = static_cast<int32_t>(total);
    array->m_Bounds = reinterpret_cast<ArrayBounds*>(static_cast<char*>(memory) + boundsOffset);
    for (int32_t i = 0; i < rank; i++)
        array->m_Bounds[i] = ArrayBounds{lengths[i], 0};
    return array;
}

int32_t ArrayBase::Rank() const
{
    return GetClass()->rank;
}

int32_t ArrayBase::GetLength(int32_t dimension) const
{
    if (dimension < 0 || dimension >= Rank())
        ThrowIndexOutOfRange();
    return m_Bounds == nullptr ? m_Length : m_Bounds[dimension].length;
}

void* ArrayBase::ElementAddressAt(const int32_t* indices)
{
    if (m_Bounds == nullptr)
    {
        CheckIndex(indices[0]);
        return ElementAddress(indices[0]);
    }
    int32_t flat = 0;
    for (int32_t i = 0; i < Rank(); i++)
    {
        const int32_t offset = indices[i] - m_Bounds[i].lowerBound;
        if (static_cast<uint32_t>(offset) >= static_cast<uint32_t>(m_Bounds[i].length))
            ThrowIndexOutOfRange();
        flat = flat * m_Bounds[i].length + offset;
    }
    return ElementAddress(flat);
}

Class* ArrayBase::ElementClass() const
{
    return GetClass()->elementClass;
}

uint32_t ArrayBase::ElementSize() const
{
    return GetClass()->arrayElementSize;
}

void ArrayBase::SetReference(int32_t index, Object* value)
{
    CheckIndex(index);
    Class* element = ElementClass();
    if (value != nullptr && !IsInstanceOf(value, element))
        Throw(NewObject<ArrayTypeMismatchException>());
    *static_cast<Object**>(ElementAddress(index)) = value;
}

Object* ArrayBase::GetReference(int32_t index)
{
    CheckIndex(index);
    return *static_cast<Object**>(ElementAddress(index));
}
} // namespace pravix
