#include "Platform/iOS/RandomUUID.h"

#include <openssl/rand.h>

namespace ios
{
bool CreateRandomUUID(uint8_t (&uuid)[16])
{
    if (RAND_bytes(uuid, sizeof(uuid)) != 1)
        return false;
    uuid[6] = static_cast<uint8_t>((uuid[6] & 0x0F) | 0x40);
    uuid[8] = static_cast<uint8_t>((uuid[8] & 0x3F) | 0x80);
    return true;
}
} // namespace ios
