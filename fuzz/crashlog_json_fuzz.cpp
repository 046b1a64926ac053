// Reads mutated text with the crash-report client's JSON reader and writes what it read: the written text
// must read back to a value that writes the same. Running out of text may raise; nothing else may, and deep
// nesting must read as absent, never run the stack out.
#include <cstdlib>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/CrashLog/JsonCodec.h"

using TessalyEngine::CrashLog::JsonCodec;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pravix::InitializeRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pravix::String* text = pravix::String::FromUTF8(reinterpret_cast<const char*>(data), size);
    pravix::Object* value = nullptr;
    try
    {
        value = JsonCodec::Parse(text);
    }
    catch (pravix::OverflowException*)
    {
        return 0;
    }
    catch (pravix::FormatException*)
    {
        return 0;
    }
    pravix::String* written = JsonCodec::Write(value);
    if (!JsonCodec::Write(JsonCodec::Parse(written))->Equals(written))
        std::abort();
    return 0;
}
