#include "Platform/RakNet/StringCompressor.h"

#include <algorithm>

namespace raknet
{
StringCompressor& StringCompressor::Instance()
{
    static StringCompressor compressor;
    return compressor;
}

void StringCompressor::EncodeString(const std::string& text, uint32_t maxCharacters, BitStream& stream, int) const
{
    size_t limit = maxCharacters > 0 ? std::min<size_t>(maxCharacters - 1, 0xFFFF) : 0;
    uint16_t length = static_cast<uint16_t>(std::min(text.size(), limit));
    stream.WriteU16(length);
    stream.WriteBytes(text.data(), length);
}

bool StringCompressor::DecodeString(std::string& text, uint32_t maxCharacters, BitStream& stream, int) const
{
    uint32_t start = stream.GetReadOffset();
    uint16_t length = 0;
    if (!stream.ReadU16(length))
        return false;
    if (maxCharacters == 0 || length > maxCharacters - 1 || stream.GetNumberOfUnreadBits() / 8 < length)
    {
        stream.SetReadOffset(start);
        return false;
    }
    std::string decoded(length, '\0');
    stream.ReadBytes(decoded.data(), length);
    text = std::move(decoded);
    return true;
}
} // namespace raknet
