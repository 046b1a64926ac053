#include "Platform/RakNet/Clock.h"

#include <chrono>

namespace raknet
{
uint64_t GetTimeMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace raknet
