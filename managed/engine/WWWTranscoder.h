#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Encoding.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.WWWTranscoder: the byte escapes of web forms. URL encoding gives "%" and two lower-case
// digits, "+" for a space; quoted-printable (the encoded-word form) "=" and two upper-case digits, "_"
// for a space. A static class.
class WWWTranscoder : public pravix::Object
{
    PRAVIX_OBJECT(WWWTranscoder, pravix::Object)
public:
    static pravix::Array<uint8_t>* URLEncode(pravix::Array<uint8_t>* toEncode);
    static pravix::String* QPEncode(pravix::String* toEncode, pravix::Encoding* encoding);
    // Printable bytes outside the forbidden set pass, a space becomes the space byte, the rest escapes.
    static pravix::Array<uint8_t>* Encode(pravix::Array<uint8_t>* input, uint8_t escapeChar, uint8_t space,
                                          pravix::Array<uint8_t>* forbidden, bool uppercase);
    static pravix::Array<uint8_t>* Byte2Hex(uint8_t value, pravix::Array<uint8_t>* hexChars);
    static bool ByteArrayContains(pravix::Array<uint8_t>* array, uint8_t value);
    // Every byte from 32 to 126.
    static bool SevenBitClean(pravix::Array<uint8_t>* input);
    static bool SevenBitClean(pravix::String* input, pravix::Encoding* encoding);
};
} // namespace TessalyEngine
