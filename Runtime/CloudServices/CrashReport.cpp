#include "Runtime/CloudServices/CrashReport.h"

#include <algorithm>

#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
uint64_t PrefixHash(const EngineString& text, size_t limit)
{
    uint64_t first = 0;
    uint64_t second = 0;
    SpookyHash128(text.data(), std::min(text.size(), limit), &first, &second);
    return first;
}

// Length of the well-formed sequence at the start of the bytes, 0 when there is none.
size_t SequenceLength(const unsigned char* bytes, size_t available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; i++)
    {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}
} // namespace

EngineString ValidUtf8Text(const EngineString& text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    EngineString valid;
    valid.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = SequenceLength(bytes + i, text.size() - i);
        if (length == 0)
        {
            valid += "\xEF\xBF\xBD";
            i++;
            continue;
        }
        valid.append(text.data() + i, length);
        i += length;
    }
    return valid;
}

size_t Utf8PrefixLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    // Back over continuation bytes to the lead byte of the character the cut falls in; keep it only when
    // its whole sequence fits.
    size_t start = limit;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && limit - start < 3)
        start--;
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    if ((lead & 0xC0) == 0x80 || lead < 0x80)
        return limit;
    return start;
}

void CrashReportRecord::SetMessageAndStackTrace(const EngineString& fullMessage, const EngineString& fullStackTrace)
{
    message = fullMessage.substr(0, Utf8PrefixLength(fullMessage.data(), fullMessage.size(), kCrashReportMessageBytes));
    stackTrace = fullStackTrace.substr(0, kCrashReportStackTraceBytes);
}

CrashReportKey::CrashReportKey(const EngineString& message, const EngineString& stackTrace)
    : messageHash(PrefixHash(message, kCrashReportMessageBytes)),
      stackTraceHash(PrefixHash(stackTrace, kCrashReportKeyStackTraceBytes))
{
}

EngineString CrashReport::ToJsonText(const CrashReportRecord& record)
{
    JsonWriteTransfer transfer;
    transfer.Transfer(ValidUtf8Text(record.projectId), "project_id");
    transfer.Transfer(ValidUtf8Text(record.message), "message");
    transfer.Transfer(ValidUtf8Text(record.stackTrace), "stack_trace");
    transfer.Transfer(ValidUtf8Text(record.version), "version");
    transfer.Transfer(ValidUtf8Text(record.os), "os");
    transfer.Transfer(ValidUtf8Text(record.cpu), "cpu");
    transfer.Transfer(ValidUtf8Text(record.gfx), "gfx");
    transfer.Transfer(record.counter, "counter");
    EngineString text;
    transfer.OutputToText(text);
    return text;
}
} // namespace TessalyEngine::CloudWebService
