#pragma once
#include <cstdint>

// 16 bytes from the platform's UUID generator. Without a registered generator the UUID is all zeros
// (the nil UUID, which no generator produces) and an error is reported.
void CreateRandomUUID(uint8_t (&uuid)[16]);
