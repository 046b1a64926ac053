#pragma once
#include <cstdint>

namespace ios
{
// A random (version 4) UUID from the system's cryptographic generator; false when it has no entropy.
bool CreateRandomUUID(uint8_t (&uuid)[16]);
} // namespace ios
