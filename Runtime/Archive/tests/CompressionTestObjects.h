#pragma once
#include <memory>
#include <vector>

#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/ICompressor.h"
#include "Runtime/Archive/IDecompressor.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

// Owning handles for factory-made compression objects, destroyed the way their owners must: virtual
// destructor, then a free under the creation label.
namespace compressiontestobjects
{
constexpr MemLabel kTestLabel = kMemFile;

struct CompressionObjectDeleter
{
    template <typename T> void operator()(T* object) const
    {
        object->~T();
        FreeWithLabel(object, kTestLabel);
    }
};

using CompressorPtr = std::unique_ptr<ICompressor, CompressionObjectDeleter>;
using DecompressorPtr = std::unique_ptr<IDecompressor, CompressionObjectDeleter>;

inline CompressorPtr MakeCompressor(int type)
{
    return CompressorPtr(CreateCompressor(type, kTestLabel));
}

inline DecompressorPtr MakeDecompressor(int type)
{
    return DecompressorPtr(CreateDecompressor(type, kTestLabel));
}

template <size_t N> std::vector<unsigned char> Bytes(const unsigned char (&array)[N])
{
    return std::vector<unsigned char>(array, array + N);
}
} // namespace compressiontestobjects
