#include "Platform/Pravix/Guid.h"

#include <mutex>
#include <optional>
#include <random>

namespace pravix
{
namespace
{
std::mutex s_RepeatableLock;
std::optional<std::mt19937> s_Repeatable;

uint32_t NextWord()
{
    {
        const std::lock_guard<std::mutex> hold(s_RepeatableLock);
        if (s_Repeatable)
            return (*s_Repeatable)();
    }
    static thread_local std::random_device source;
    return source();
}
} // namespace

void Guid::UseRepeatableSource(uint64_t seed)
{
    const std::lock_guard<std::mutex> hold(s_RepeatableLock);
    s_Repeatable.emplace(static_cast<std::mt19937::result_type>(seed));
}

Guid Guid::NewGuid()
{
    Guid guid;
    for (int32_t i = 0; i < 16; i += 4)
    {
        const uint32_t word = NextWord();
        for (int32_t b = 0; b < 4; b++)
            guid.bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40);
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

String* Guid::ToString() const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char text[36];
    int32_t out = 0;
    for (int32_t i = 0; i < 16; i++)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[out++] = '-';
        text[out++] = kDigits[bytes[i] >> 4];
        text[out++] = kDigits[bytes[i] & 0x0F];
    }
    return String::FromUTF8(text, sizeof(text));
}
} // namespace pravix
