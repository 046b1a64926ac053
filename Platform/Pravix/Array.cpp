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
}
#pragma GCC diagnostic pop

namespace pravix
{
void ThrowIndexOutOfRange()
{
    Throw(NewObject<IndexOutOfRangeException>());
}

ArrayBase* ArrayBase::New(Class* elementClass, int64_t length)
{
    auto* array = new (AllocateStorage(elementClass, length)) ArrayBase(kNoInit);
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
}
