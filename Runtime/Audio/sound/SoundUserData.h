#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Files/CRC32.h"

// The user data the sound layer hands the audio engine with its sounds and channels. Callbacks get it
// back as a bare pointer, so it carries a tag, the CRC-32 of its type's name, that a callback checks
// before it trusts the object.
template <class T> struct SoundUserDataTypeName;

struct SoundUserDataGeneric
{
    uint32_t tag = 0;
    void* object = nullptr;
    const char* typeName = nullptr;

    template <class T> static uint32_t TagOf()
    {
        static const uint32_t tag =
            ~UpdateCRC32(0xFFFFFFFFu, SoundUserDataTypeName<T>::kText, std::strlen(SoundUserDataTypeName<T>::kText));
        return tag;
    }
    template <class T> static SoundUserDataGeneric For(T* object)
    {
        return SoundUserDataGeneric{TagOf<T>(), object, SoundUserDataTypeName<T>::kText};
    }
    // The object when the user data is of this type, else null.
    template <class T> static T* Get(const void* userData)
    {
        const auto* data = static_cast<const SoundUserDataGeneric*>(userData);
        if (data == nullptr || data->tag != TagOf<T>())
            return nullptr;
        return static_cast<T*>(data->object);
    }
};
