// A crash report body made from outside message and stack bytes: it must read back as JSON, with the
// message a prefix of at most 255 bytes (whole when it fits, cut by at most one character otherwise)
// and the stack trace a prefix of at most 65535 bytes; bytes that are not UTF-8 read back as U+FFFD. Input: a 2-byte
// little-endian message length, the message, then the stack trace.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/CloudServices/CrashReport.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "fuzz/FuzzLog.h"

namespace crashreportfuzz
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace crashreportfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace TessalyEngine::CloudWebService;
    using crashreportfuzz::Check;
    if (size < 2)
        return 0;
    const size_t messageLength = std::min<size_t>(data[0] | (size_t(data[1]) << 8), size - 2);
    const std::string message(reinterpret_cast<const char*>(data) + 2, messageLength);
    const std::string stack(reinterpret_cast<const char*>(data) + 2 + messageLength, size - 2 - messageLength);

    CrashReportRecord record;
    record.SetMessageAndStackTrace(EngineString(message.data(), message.size()),
                                   EngineString(stack.data(), stack.size()));
    const EngineString body = CrashReport::ToJsonText(record);

    JsonReadTransfer reader(body.c_str());
    Check(reader.IsValid());
    EngineString readMessage;
    EngineString readStack;
    uint32_t counter = 0;
    reader.Transfer(readMessage, "message");
    reader.Transfer(readStack, "stack_trace");
    reader.Transfer(counter, "counter");
    Check(counter == 1);
    Check(readMessage == ValidUtf8Text(record.message) && readStack == ValidUtf8Text(record.stackTrace));

    const std::string sent(record.message.data(), record.message.size());
    Check(message.compare(0, sent.size(), sent) == 0);
    Check(message.size() <= kCrashReportMessageBytes
              ? sent.size() == message.size()
              : sent.size() <= kCrashReportMessageBytes && sent.size() >= kCrashReportMessageBytes - 3);
    const std::string sentStack(record.stackTrace.data(), record.stackTrace.size());
    Check(sentStack.size() == std::min(stack.size(), kCrashReportStackTraceBytes));
    Check(stack.compare(0, sentStack.size(), sentStack) == 0);
    return 0;
}
