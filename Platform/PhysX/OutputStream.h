#pragma once
#include <cstdint>

namespace physx
{
// Where cooking writes its bytes.
class PxOutputStream
{
public:
    virtual ~PxOutputStream() = default;
    // Returns the count written.
    virtual uint32_t Write(const void* source, uint32_t count) = 0;
};
} // namespace physx
