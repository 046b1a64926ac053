#include "managed/engine/WWWTranscoder.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/MemoryStream.h"
#include "managed/engine/WWW.h"

ENGINE_CLASS(WWWTranscoder, pravix::Object)
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine
{
using pravix::Array;
using pravix::Ref;

namespace wwwtranscoderdetail
{
// The class's statics, made on first use in the image's default encoding and held by the collector's
// scan of static data.
struct Tables
{
    Ref<Array<uint8_t>> upperHexDigits, lowerHexDigits, urlForbidden, qpForbidden;
};

const Tables& TablesOnce()
{
    static Tables s_Tables;
    if (s_Tables.upperHexDigits == nullptr)
    {
        pravix::Encoding* ascii = WWW::DefaultEncoding();
        s_Tables.lowerHexDigits = ascii->GetBytes(pravix::Str("0123456789abcdef"));
        // Field and value separators, the escape itself, and what URLs reserve.
        s_Tables.urlForbidden = ascii->GetBytes(pravix::Str("@&;:<>=?\"'/\\!#%+$,{}|^[]`"));
        // The escape, the encoded word's own delimiters, and what would end a quoted parameter.
        s_Tables.qpForbidden = ascii->GetBytes(pravix::Str("&;=?\"'%+_\\"));
        s_Tables.upperHexDigits = ascii->GetBytes(pravix::Str("0123456789ABCDEF"));
    }
    return s_Tables;
}

constexpr uint8_t kUrlEscapeChar = 0x25;
constexpr uint8_t kUrlSpace = 0x2B;
constexpr uint8_t kQpEscapeChar = 0x3D;
constexpr uint8_t kQpSpace = 0x5F;
} // namespace wwwtranscoderdetail

Array<uint8_t>* WWWTranscoder::URLEncode(Array<uint8_t>* toEncode)
{
    return Encode(toEncode, wwwtranscoderdetail::kUrlEscapeChar, wwwtranscoderdetail::kUrlSpace,
                  wwwtranscoderdetail::TablesOnce().urlForbidden.Get(), false);
}

pravix::String* WWWTranscoder::QPEncode(pravix::String* toEncode, pravix::Encoding* encoding)
{
    Ref<Array<uint8_t>> bytes = pravix::Ref<pravix::Encoding>(encoding)->GetBytes(toEncode);
    Ref<Array<uint8_t>> encoded = Encode(bytes.Get(), wwwtranscoderdetail::kQpEscapeChar, wwwtranscoderdetail::kQpSpace,
                                         wwwtranscoderdetail::TablesOnce().qpForbidden.Get(), true);
    return WWW::DefaultEncoding()->GetString(encoded.Get());
}

Array<uint8_t>* WWWTranscoder::Encode(Array<uint8_t>* input, uint8_t escapeChar, uint8_t space,
                                      Array<uint8_t>* forbidden, bool uppercase)
{
    Ref<Array<uint8_t>> source = input;
    const int32_t length = static_cast<int32_t>(source->Length());
    Ref<pravix::MemoryStream> output = pravix::New<pravix::MemoryStream>();
    Array<uint8_t>* digits = uppercase ? wwwtranscoderdetail::TablesOnce().upperHexDigits.Get()
                                       : wwwtranscoderdetail::TablesOnce().lowerHexDigits.Get();
    for (int32_t i = 0; i < length; i++)
    {
        const uint8_t byte = source->Data()[i];
        if (byte == 32)
            output->WriteByte(space);
        else if (byte < 32 || byte > 126 || ByteArrayContains(forbidden, byte))
        {
            output->WriteByte(escapeChar);
            Ref<Array<uint8_t>> hex = Byte2Hex(byte, digits);
            output->Write(hex->Data(), 2);
        }
        else
            output->WriteByte(byte);
    }
    return output->ToArray();
}

Array<uint8_t>* WWWTranscoder::Byte2Hex(uint8_t value, Array<uint8_t>* hexChars)
{
    Array<uint8_t>* hex = Array<uint8_t>::New(2);
    hex->Data()[0] = hexChars->Data()[value >> 4];
    hex->Data()[1] = hexChars->Data()[value & 0xF];
    return hex;
}

bool WWWTranscoder::ByteArrayContains(Array<uint8_t>* array, uint8_t value)
{
    Ref<Array<uint8_t>> set = array;
    for (int64_t i = 0; i < set->Length(); i++)
        if (set->Data()[i] == value)
            return true;
    return false;
}

bool WWWTranscoder::SevenBitClean(Array<uint8_t>* input)
{
    Ref<Array<uint8_t>> bytes = input;
    for (int64_t i = 0; i < bytes->Length(); i++)
        if (bytes->Data()[i] < 32 || bytes->Data()[i] > 126)
            return false;
    return true;
}

bool WWWTranscoder::SevenBitClean(pravix::String* input, pravix::Encoding* encoding)
{
    return SevenBitClean(pravix::Ref<pravix::Encoding>(encoding)->GetBytes(input));
}
} // namespace TessalyEngine
