#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/Object.h"
#include "fuzz/FuzzObjectRead.h"

namespace fuzzstoredobjects
{
// A new object of the class, reset to its defaults, reads the bytes in both byte orders and writes what
// it took again.
template <class T> void ReadAndWriteAgain(dynamic_array<uint8_t>& bytes)
{
    for (bool swapped : {false, true})
    {
        Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        object->ResetToDefaults();
        fuzzobjectread::ReadObject(*object, bytes, swapped);
        fuzzobjectread::WriteObject(*object);
        Object::DestroyAndFree(object);
    }
}

// The input's first byte picks one of the classes; the rest are its stored bytes.
template <class... Classes> int ReadChosenClass(const uint8_t* data, size_t size)
{
    using Reader = void (*)(dynamic_array<uint8_t>&);
    constexpr Reader kReaders[] = {&ReadAndWriteAgain<Classes>...};
    if (size == 0)
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data + 1, data + size);
    kReaders[data[0] % sizeof...(Classes)](bytes);
    return 0;
}
} // namespace fuzzstoredobjects
