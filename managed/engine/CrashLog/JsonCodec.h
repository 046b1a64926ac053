#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine::CrashLog
{
// The crash-report client's JSON: a remote configuration read, report documents written. A static class.
class JsonCodec : public pravix::Object
{
    PRAVIX_OBJECT(JsonCodec, pravix::Object)
public:
    // The first value of the text (what follows it is ignored); null for a null text. See JsonReader for
    // what reads as absent and what raises.
    static pravix::Object* Parse(pravix::String* text);
    static pravix::String* Write(pravix::Object* value);
};
} // namespace TessalyEngine::CrashLog
