#pragma once
#include <cstdint>

namespace physx
{
// Where cooked bytes are read from. Read returns fewer bytes than asked only at the end of the data.
class PxInputStream
{
public:
    virtual ~PxInputStream() = default;
    virtual uint32_t Read(void* destination, uint32_t count) = 0;
};
} // namespace physx
