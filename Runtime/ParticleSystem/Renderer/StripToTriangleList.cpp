#include "Runtime/ParticleSystem/Renderer/StripToTriangleList.h"

void ConvertStripToTriangleList(const uint16_t* strip, size_t count, dynamic_array<uint16_t>& destination)
{
    destination.clear();
    if (count < 3)
        return;
    destination.reserve((count - 2) * 3);
    for (size_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i];
        const uint16_t b = strip[i + 1];
        const uint16_t c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        // The parity follows the triangle's place in the strip, skipped ones included.
        const bool odd = (i & 1) != 0;
        destination.push_back(odd ? b : a);
        destination.push_back(odd ? a : b);
        destination.push_back(c);
    }
}
