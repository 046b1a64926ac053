#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/StringBuilder.h"

namespace TessalyEngine::CrashLog
{
// Writes a value as JSON without white space: null for the absent value, texts and characters as strings,
// booleans, lists as arrays, OrderedMaps and text-keyed dictionaries as objects in their key order, numbers
// in a form that reads back as the same value (floating values always with a full stop), anything else as
// the string of its text form. Characters outside 32 to 126 go as u escapes; the solidus stays as it is.
class JsonWriter : public pravix::Object
{
    PRAVIX_OBJECT(JsonWriter, pravix::Object)
public:
    JsonWriter();

    pravix::String* Write(pravix::Object* value);

private:
    void WriteValue(pravix::Object* value);
    void WriteString(pravix::String* text);
    void WriteNumber(double value);
    bool WriteInteger(pravix::Object* value);

    pravix::Ref<pravix::StringBuilder> m_Buffer;
};
} // namespace TessalyEngine::CrashLog
