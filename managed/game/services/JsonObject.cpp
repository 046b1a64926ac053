#include "managed/game/services/JsonObject.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/JsonArray.h"

GAME_CLASS(JsonObject, pravix::Object) {}

namespace Game
{
namespace
{
// The reader keeps its containers on a list, never on the call stack; this bounds what the recursive
// writer and copy meet in a document that was read.
constexpr int32_t kMaxDepth = 512;

void LogMissing(pravix::String* key, pravix::String* what)
{
    TessalyEngine::Debug::WriteError(pravix::String::Concat(key, what));
}

// The key's value read by the member; for a missing key the fallback, the key logged with what is missing.
template <class T>
T ReadOr(const JsonObject& object, pravix::String* key, T (JsonValue::*read)() const, T missing,
         pravix::String* what = pravix::Literal<": no such value in the JSON object">())
{
    JsonValue* value = object.GetValue(key);
    if (value == nullptr)
    {
        LogMissing(key, what);
        return missing;
    }
    return (value->*read)();
}

void LogExpected(const char* expected, size_t position)
{
    auto* message = pravix::NewObject<pravix::StringBuilder>();
    message->Append(pravix::Literal<"JSON parse error: expected ">())->Append(pravix::Str(expected));
    message->Append(pravix::Literal<" at position ">())
        ->Append(pravix::Int32::ToString(static_cast<int32_t>(position)));
    TessalyEngine::Debug::WriteError(message->ToString());
}

enum class ReadState
{
    Object,
    Array,
    EndOfObject,
    EndOfArray,
    Key,
    Value,
    KeyValueSeparator,
    ValueSeparator,
    String,
    Number,
    Boolean,
    Null,
};

// The raw text between the quote at the position and the next quote that no backslash escapes, with the
// position moved to the closing quote; null after logging when there is none.
pravix::String* ReadString(std::u16string_view text, size_t& position)
{
    if (text[position] != u'"')
    {
        LogExpected("'\"'", position);
        return nullptr;
    }
    size_t backslashes = 0;
    for (size_t end = position + 1; end < text.size(); end++)
    {
        if (text[end] == u'"' && backslashes % 2 == 0)
        {
            pravix::String* result = pravix::String::FromUTF16(text.substr(position + 1, end - position - 1));
            position = end;
            return result;
        }
        backslashes = text[end] == u'\\' ? backslashes + 1 : 0;
    }
    LogExpected("'\"'", position + 1 < text.size() ? position + 1 : position);
    return nullptr;
}

// The number from the position up to the next ',', ']' or '}', with the position moved to its last
// character; NaN when the text is no number.
double ReadNumber(std::u16string_view text, size_t& position)
{
    if (!pravix::Char::IsDigit(text[position]) && text[position] != u'-')
        return std::numeric_limits<double>::quiet_NaN();
    size_t end = text.find_first_of(u",]}", position);
    if (end == std::u16string_view::npos)
        end = text.size();
    double value = 0;
    if (!pravix::Double::TryParse(pravix::String::FromUTF16(text.substr(position, end - position)),
                                  pravix::CultureInfo::InvariantCulture(), value))
        return std::numeric_limits<double>::quiet_NaN();
    position = end - 1;
    return value;
}

bool Matches(std::u16string_view text, size_t position, std::u16string_view word)
{
    return text.substr(position, word.size()) == word;
}
// One reading of a document: the open containers (the innermost is `current`, each linked to its parent),
// the keys that wait for their values, and what the next character that is no white space must be. Each
// step reads that character; false after logging what was expected there.
class DocumentReader
{
public:
    explicit DocumentReader(std::u16string_view text)
        : m_Text(text), m_Keys(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>())
    {
    }

    JsonObject* Read()
    {
        for (size_t position = 0; position < m_Text.size(); position++)
        {
            while (position < m_Text.size() && pravix::Char::IsWhiteSpace(m_Text[position]))
                position++;
            if (position >= m_Text.size())
                break;
            if (!Step(m_Text[position], position))
                return nullptr;
            if (m_Finished)
                return m_Result;
        }
        TessalyEngine::Debug::WriteError(pravix::Literal<"JSON parse error: the text ended before the document">());
        return nullptr;
    }

private:
    bool Step(char16_t c, size_t& position)
    {
        switch (m_State)
        {
        case ReadState::Object:
        case ReadState::Array:
            return OpenContainer(c, position, m_State == ReadState::Object);
        case ReadState::EndOfObject:
        case ReadState::EndOfArray:
            return CloseContainer(c, position, m_State == ReadState::EndOfObject);
        case ReadState::Key:
            return ReadKey(c, position);
        case ReadState::Value:
            position--;
            return ChooseValue(c, position);
        case ReadState::KeyValueSeparator:
            if (c != u':')
            {
                LogExpected("':'", position);
                return false;
            }
            m_State = ReadState::Value;
            return true;
        case ReadState::ValueSeparator:
            return AfterValue(c, position);
        case ReadState::String:
            return ReadStringValue(position);
        case ReadState::Number:
            return ReadNumberValue(position);
        case ReadState::Boolean:
        {
            const bool truth = c == u't';
            if (!ReadWord(truth ? u"true" : u"false", truth ? "true" : "false", position))
                return false;
            Add(pravix::NewObject<JsonValue>(truth));
            return true;
        }
        case ReadState::Null:
            if (!ReadWord(u"null", "null", position))
                return false;
            Add(pravix::NewObject<JsonValue>(JsonValueType::Null));
            return true;
        }
        return true;
    }

    void Add(JsonValue* value)
    {
        if (m_Current->GetType() == JsonValueType::Array)
        {
            m_Current->GetArray()->Add(value);
            return;
        }
        const int32_t last = m_Keys->Count() - 1;
        pravix::String* key = (*m_Keys)[last];
        m_Keys->RemoveAt(last);
        m_Current->GetObj()->Add(key, value);
    }

    bool OpenContainer(char16_t c, size_t position, bool object)
    {
        if (c != (object ? u'{' : u'['))
        {
            LogExpected(object ? "'{'" : "'['", position);
            return false;
        }
        if (m_Depth == kMaxDepth)
        {
            LogExpected("at most 512 nested containers", position);
            return false;
        }
        JsonValue* container = object ? pravix::NewObject<JsonValue>(pravix::NewObject<JsonObject>())
                                      : pravix::NewObject<JsonValue>(pravix::NewObject<JsonArray>());
        container->SetParent(m_Current);
        m_Current = container;
        m_Depth++;
        m_State = object ? ReadState::Key : ReadState::Value;
        return true;
    }

    bool CloseContainer(char16_t c, size_t position, bool object)
    {
        if (c != (object ? u'}' : u']'))
        {
            LogExpected(object ? "'}'" : "']'", position);
            return false;
        }
        JsonValue* finished = m_Current;
        if (finished->GetParent() == nullptr)
        {
            m_Result = finished->GetObj();
            m_Finished = true;
            return true;
        }
        m_Current = finished->GetParent();
        m_Depth--;
        Add(object ? pravix::NewObject<JsonValue>(finished->GetObj())
                   : pravix::NewObject<JsonValue>(finished->GetArray()));
        m_State = ReadState::ValueSeparator;
        return true;
    }

    bool ReadKey(char16_t c, size_t& position)
    {
        if (c == u'}')
        {
            position--;
            m_State = ReadState::EndOfObject;
            return true;
        }
        pravix::String* key = ReadString(m_Text, position);
        if (key == nullptr)
        {
            LogExpected("an object key", position);
            return false;
        }
        m_Keys->Add(key);
        m_State = ReadState::KeyValueSeparator;
        return true;
    }

    // The value's first character picks its reader, which reads it again from the same position.
    bool ChooseValue(char16_t c, size_t position)
    {
        if (c == u'"')
            m_State = ReadState::String;
        else if (pravix::Char::IsDigit(c) || c == u'-')
            m_State = ReadState::Number;
        else if (c == u'[')
            m_State = ReadState::Array;
        else if (c == u']' && m_Current->GetType() == JsonValueType::Array)
            m_State = ReadState::EndOfArray;
        else if (c == u't' || c == u'f')
            m_State = ReadState::Boolean;
        else if (c == u'n')
            m_State = ReadState::Null;
        else if (c == u'{')
            m_State = ReadState::Object;
        else
        {
            LogExpected("a value", position + 1);
            return false;
        }
        return true;
    }

    bool AfterValue(char16_t c, size_t& position)
    {
        if (c == u'}' || c == u']')
        {
            position--;
            m_State = c == u'}' ? ReadState::EndOfObject : ReadState::EndOfArray;
        }
        else if (c == u',')
            m_State = m_Current->GetType() == JsonValueType::Object ? ReadState::Key : ReadState::Value;
        else
        {
            LogExpected("',' or the container's end", position);
            return false;
        }
        return true;
    }

    bool ReadStringValue(size_t& position)
    {
        pravix::String* value = ReadString(m_Text, position);
        if (value == nullptr)
        {
            LogExpected("a string value", position);
            return false;
        }
        Add(JsonValue::FromRawText(value));
        m_State = ReadState::ValueSeparator;
        return true;
    }

    bool ReadNumberValue(size_t& position)
    {
        const double value = ReadNumber(m_Text, position);
        if (std::isnan(value))
        {
            LogExpected("a number", position);
            return false;
        }
        Add(pravix::NewObject<JsonValue>(value));
        m_State = ReadState::ValueSeparator;
        return true;
    }

    // A word that stands for its value (true, false, null), with the position moved to its last character.
    bool ReadWord(std::u16string_view word, const char* name, size_t& position)
    {
        if (!Matches(m_Text, position, word))
        {
            LogExpected(name, position);
            return false;
        }
        position += word.size() - 1;
        m_State = ReadState::ValueSeparator;
        return true;
    }

    const std::u16string_view m_Text;
    // The reader lives on the stack for one call, where the collector sees its references.
    pravix::List<pravix::Ref<pravix::String>>* m_Keys;
    JsonValue* m_Current = nullptr;
    JsonObject* m_Result = nullptr;
    int32_t m_Depth = 0;
    ReadState m_State = ReadState::Object;
    bool m_Finished = false;
};
} // namespace

JsonObject::JsonObject()
    : m_Keys(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      m_Values(pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<JsonValue>>>())
{
}

JsonObject::JsonObject(JsonObject* source) : JsonObject()
{
    if (source == nullptr)
        return;
    for (int32_t i = 0; i < source->m_Keys->Count(); i++)
    {
        pravix::String* key = (*source->m_Keys)[i];
        Add(key, JsonValue::Copy(source->GetValue(key)));
    }
}

bool JsonObject::ContainsKey(pravix::String* key) const
{
    return m_Values->ContainsKey(key);
}

JsonValue* JsonObject::GetValue(pravix::String* key) const
{
    pravix::Ref<JsonValue> value;
    return m_Values->TryGetValue(key, value) ? value.Get() : nullptr;
}

pravix::String* JsonObject::GetString(pravix::String* key) const
{
    return ReadOr(*this, key, &JsonValue::GetStr, pravix::String::Empty(),
                  pravix::Literal<": no such text in the JSON object">());
}

double JsonObject::GetNumber(pravix::String* key) const
{
    return ReadOr(*this, key, &JsonValue::GetNumber, std::numeric_limits<double>::quiet_NaN());
}

JsonObject* JsonObject::GetObject(pravix::String* key) const
{
    return ReadOr<JsonObject*>(*this, key, &JsonValue::GetObj, nullptr);
}

bool JsonObject::GetBoolean(pravix::String* key) const
{
    return ReadOr(*this, key, &JsonValue::GetBoolean, false);
}

JsonArray* JsonObject::GetArray(pravix::String* key) const
{
    return ReadOr<JsonArray*>(*this, key, &JsonValue::GetArray, nullptr);
}

void JsonObject::Add(pravix::String* key, JsonValue* value)
{
    if (!m_Values->ContainsKey(key))
        m_Keys->Add(key);
    m_Values->Set(key, value);
}

void JsonObject::Remove(pravix::String* key)
{
    if (!m_Values->Remove(key))
        return;
    for (int32_t i = 0; i < m_Keys->Count(); i++)
    {
        if ((*m_Keys)[i]->Equals(key))
        {
            m_Keys->RemoveAt(i);
            return;
        }
    }
}

void JsonObject::Clear()
{
    m_Keys->Clear();
    m_Values->Clear();
}

pravix::String* JsonObject::ToString()
{
    auto* out = pravix::NewObject<pravix::StringBuilder>();
    out->Append(u'{');
    for (int32_t i = 0; i < m_Keys->Count(); i++)
    {
        pravix::String* key = (*m_Keys)[i];
        if (i > 0)
            out->Append(u',');
        out->Append(u'"')->Append(key)->Append(u'"')->Append(u':')->Append(GetValue(key)->ToString());
    }
    out->Append(u'}');
    return out->ToString();
}

JsonObject* JsonObject::Parse(pravix::String* source)
{
    if (pravix::String::IsNullOrEmpty(source))
        return nullptr;
    return DocumentReader(source->View()).Read();
}
} // namespace Game
