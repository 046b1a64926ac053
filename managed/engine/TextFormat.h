#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.TextFormat: the composite formatting every value type's text form goes through.
class TextFormat
{
public:
    TextFormat() = delete;

    static pravix::String* Format(pravix::String* format, pravix::Array<pravix::Ref<pravix::Object>>* arguments)
    {
        return pravix::String::Format(format, arguments);
    }
};
} // namespace TessalyEngine
