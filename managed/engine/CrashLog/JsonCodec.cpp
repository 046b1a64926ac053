#include "managed/engine/CrashLog/JsonCodec.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "managed/engine/CrashLog/DisposeOnExit.h"
#include "managed/engine/CrashLog/JsonReader.h"
#include "managed/engine/CrashLog/JsonWriter.h"

CRASHLOG_CLASS(JsonCodec, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
pravix::Object* JsonCodec::Parse(pravix::String* text)
{
    if (text == nullptr)
        return nullptr;
    JsonReader* reader = pravix::NewObject<JsonReader>(text);
    const DisposeOnExit<JsonReader> dispose{reader};
    return reader->ParseValue();
}

pravix::String* JsonCodec::Write(pravix::Object* value)
{
    return pravix::NewObject<JsonWriter>()->Write(value);
}
} // namespace TessalyEngine::CrashLog
