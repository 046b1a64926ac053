#pragma once
#include <cstddef>

namespace kinetra
{
namespace memory
{
// What every Kinetra record is built and freed through, so that the same kernels can place their
// records in the labelled heap, in a clip's chain of blocks or inside one block a caller owns.
// Alignments are powers of two.
class Allocator
{
public:
    virtual ~Allocator() = default;

    // Null when the request cannot be met.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Null is accepted and ignored.
    virtual void Deallocate(void* pointer) = 0;
};
} // namespace memory
} // namespace kinetra
