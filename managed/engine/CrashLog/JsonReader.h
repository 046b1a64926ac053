#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/CrashLog/JsonToken.h"

namespace TessalyEngine::CrashLog
{
// Reads one JSON value from a text, forgivingly: a word it does not know makes its object or array read as
// absent rather than fail. Objects become OrderedMaps, arrays lists of objects, numbers boxed 64-bit
// integers or doubles, strings texts, true and false boxed booleans, null the absent value. Needing a
// character past the end (an empty text, an unclosed object or array) raises OverflowException, as
// converting the end marker to a character does; a u escape that is not four hexadecimal digits raises
// FormatException.
class JsonReader : public pravix::Object, public pravix::IDisposable
{
    PRAVIX_OBJECT(JsonReader, pravix::Object)
public:
    explicit JsonReader(pravix::String* text) : m_Text(text) {}

    // Hostile text cannot exhaust the stack: a value nested deeper reads as absent, and so does every
    // value enclosing it.
    static constexpr int32_t kMaxDepth = 128;

    pravix::Object* ParseValue() { return ParseValue(NextToken()); }
    void Dispose() override { m_Text = nullptr; }

private:
    bool AtEnd() const { return m_Position >= m_Text->Length(); }
    char16_t Peek() const;
    char16_t Read();
    static bool IsWordBreak(char16_t c);
    pravix::String* NextWord();
    JsonToken NextToken();
    pravix::Object* ParseValue(JsonToken token);
    pravix::Object* ParseObject();
    pravix::Object* ParseArray();
    pravix::String* ParseString();
    pravix::Object* ParseNumber();

    pravix::Ref<pravix::String> m_Text;
    int32_t m_Position = 0;
    int32_t m_Depth = 0;
    bool m_TooDeep = false;
};
} // namespace TessalyEngine::CrashLog
