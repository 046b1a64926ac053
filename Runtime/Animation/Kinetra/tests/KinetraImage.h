#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Serialize/BlobWrite.h"
#include "Runtime/Transfer/WriteTransfer.h"

namespace kinetratests
{
// A record's image, and a copy of it placed at a 16-aligned address away from anything the record used.
template <class T> dynamic_array<uint8_t> WriteImage(const T& record)
{
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    BlobWrite writer(buffer, 0, static_cast<int32_t>(WriteTransfer::kDefaultBuildTarget));
    kinetra::KinetraBlobWriter blob(writer);
    WriteBlob(record, blob);
    return buffer;
}

struct PlacedImage
{
    explicit PlacedImage(const dynamic_array<uint8_t>& image) : storage(image.size() + 48)
    {
        uint8_t* at = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(storage.data()) + 31) / 16 * 16);
        std::memcpy(at, image.data(), image.size());
        start = at;
    }
    template <class T> const T& As() const { return *reinterpret_cast<const T*>(start); }
    size_t Offset(const void* inside) const { return static_cast<size_t>(static_cast<const uint8_t*>(inside) - start); }

    std::vector<uint8_t> storage;
    uint8_t* start;
};
} // namespace kinetratests
