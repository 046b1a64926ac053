#pragma once
#include <cstdint>
#include <string>

#include "Platform/RakNet/BitStream.h"

namespace raknet
{
// Strings in messages: a 16-bit big-endian byte count, then the bytes. Text beyond the limit (less one, for
// the terminator the receiver's buffer needs) is cut. Only language 0 exists.
class StringCompressor
{
public:
    static StringCompressor& Instance();

    void EncodeString(const std::string& text, uint32_t maxCharacters, BitStream& stream, int language = 0) const;
    // False, with the read offset where it was, when the count exceeds the limit or the bits there.
    bool DecodeString(std::string& text, uint32_t maxCharacters, BitStream& stream, int language = 0) const;
};
} // namespace raknet
