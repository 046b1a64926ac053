// An exception logged again and again (a 300-byte message, a 5000-byte stack trace) through the crash
// report uploader, against hashing the key bytes alone (SpookyHash128 of the message's first 255 bytes
// and the stack trace's first 4096). Every 5000 repeats the uploader flushes, so the repeats never
// reach its stop; the web request module runs without its queue, so a report is made but not sent.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Runtime/CloudServices/CrashReportUploader.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/WebRequest/WebRequestModule.h"

namespace crashreportbench
{
using TessalyEngine::CloudWebService::CrashReportUploader;

constexpr int kRepeatsPerFlush = 5000;

const std::string& Message()
{
    static const std::string message = "NullReferenceException: " + std::string(276, 'm');
    return message;
}

const std::string& StackTrace()
{
    static const std::string stack = []
    {
        std::string text;
        while (text.size() < 5000)
            text += "Game.Board.Update () (at Assets/Scripts/Board.cs:120)\n";
        return text.substr(0, 5000);
    }();
    return stack;
}

void BM_CrashReportRepeatedException(benchmark::State& state)
{
    StartupWebRequestModule();
    CrashReportUploader uploader(EngineString("http://127.0.0.1:9/crash"), EngineString("project"));
    int repeats = 0;
    for (auto _ : state)
    {
        uploader.OnLogMessage(Message(), StackTrace(), CrashReportUploader::kExceptionLogType);
        if (++repeats == kRepeatsPerFlush)
        {
            uploader.Flush();
            repeats = 0;
        }
    }
    if (!uploader.IsCapturing())
        state.SkipWithError("the uploader stopped");
    CleanupWebRequestModule();
}
BENCHMARK(BM_CrashReportRepeatedException);

void BM_CrashReportKeyHashOnly(benchmark::State& state)
{
    const std::string& message = Message();
    const std::string& stack = StackTrace();
    for (auto _ : state)
    {
        uint64_t message1 = 0, message2 = 0, stack1 = 0, stack2 = 0;
        SpookyHash128(message.data(), 255, &message1, &message2);
        SpookyHash128(stack.data(), 4096, &stack1, &stack2);
        benchmark::DoNotOptimize(message1);
        benchmark::DoNotOptimize(stack1);
    }
}
BENCHMARK(BM_CrashReportKeyHashOnly);
} // namespace crashreportbench
