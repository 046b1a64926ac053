#include "managed/game/services/JsonObject.h"

#include <cmath>
#include <limits>

#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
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
    JsonValue* value = GetValue(key);
    if (value == nullptr)
    {
        LogMissing(key, pravix::Literal<": no such text in the JSON object">());
        return pravix::String::Empty();
    }
    return value->GetStr();
}

double JsonObject::GetNumber(pravix::String* key) const
{
    JsonValue* value = GetValue(key);
    if (value == nullptr)
    {
        LogMissing(key, pravix::Literal<": no such value in the JSON object">());
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value->GetNumber();
}

JsonObject* JsonObject::GetObject(pravix::String* key) const
{
    JsonValue* value = GetValue(key);
    if (value == nullptr)
    {
        LogMissing(key, pravix::Literal<": no such value in the JSON object">());
        return nullptr;
    }
    return value->GetObj();
}

bool JsonObject::GetBoolean(pravix::String* key) const
{
    JsonValue* value = GetValue(key);
    if (value == nullptr)
    {
        LogMissing(key, pravix::Literal<": no such value in the JSON object">());
        return false;
    }
    return value->GetBoolean();
}

JsonArray* JsonObject::GetArray(pravix::String* key) const
{
    JsonValue* value = GetValue(key);
    if (value == nullptr)
    {
        LogMissing(key, pravix::Literal<": no such value in the JSON object">());
        return nullptr;
    }
    return value->GetArray();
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
    const std::u16string_view text = source->View();
    JsonValue* current = nullptr;
    int32_t depth = 0;
    auto* keys = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    ReadState state = ReadState::Object;

    auto add = [&](JsonValue* value)
    {
        if (current->GetType() == JsonValueType::Array)
        {
            current->GetArray()->Add(value);
            return;
        }
        const int32_t last = keys->Count() - 1;
        pravix::String* key = (*keys)[last];
        keys->RemoveAt(last);
        current->GetObj()->Add(key, value);
    };
    auto open = [&](JsonValue* container)
    {
        container->SetParent(current);
        current = container;
        depth++;
    };

    for (size_t position = 0; position < text.size(); position++)
    {
        while (position < text.size() && pravix::Char::IsWhiteSpace(text[position]))
            position++;
        if (position >= text.size())
            break;
        const char16_t c = text[position];
        switch (state)
        {
        case ReadState::Object:
        case ReadState::Array:
        {
            const bool object = state == ReadState::Object;
            if (c != (object ? u'{' : u'['))
            {
                LogExpected(object ? "'{'" : "'['", position);
                return nullptr;
            }
            if (depth == kMaxDepth)
            {
                LogExpected("at most 512 nested containers", position);
                return nullptr;
            }
            open(object ? pravix::NewObject<JsonValue>(pravix::NewObject<JsonObject>())
                        : pravix::NewObject<JsonValue>(pravix::NewObject<JsonArray>()));
            state = object ? ReadState::Key : ReadState::Value;
            break;
        }
        case ReadState::EndOfObject:
        case ReadState::EndOfArray:
        {
            const bool object = state == ReadState::EndOfObject;
            if (c != (object ? u'}' : u']'))
            {
                LogExpected(object ? "'}'" : "']'", position);
                return nullptr;
            }
            JsonValue* finished = current;
            if (finished->GetParent() == nullptr)
                return finished->GetObj();
            current = finished->GetParent();
            depth--;
            add(object ? pravix::NewObject<JsonValue>(finished->GetObj())
                       : pravix::NewObject<JsonValue>(finished->GetArray()));
            state = ReadState::ValueSeparator;
            break;
        }
        case ReadState::Key:
        {
            if (c == u'}')
            {
                position--;
                state = ReadState::EndOfObject;
                break;
            }
            pravix::String* key = ReadString(text, position);
            if (key == nullptr)
            {
                LogExpected("an object key", position);
                return nullptr;
            }
            keys->Add(key);
            state = ReadState::KeyValueSeparator;
            break;
        }
        case ReadState::Value:
            position--;
            if (c == u'"')
                state = ReadState::String;
            else if (pravix::Char::IsDigit(c) || c == u'-')
                state = ReadState::Number;
            else if (c == u'[')
                state = ReadState::Array;
            else if (c == u']' && current->GetType() == JsonValueType::Array)
                state = ReadState::EndOfArray;
            else if (c == u't' || c == u'f')
                state = ReadState::Boolean;
            else if (c == u'n')
                state = ReadState::Null;
            else if (c == u'{')
                state = ReadState::Object;
            else
            {
                LogExpected("a value", position + 1);
                return nullptr;
            }
            break;
        case ReadState::KeyValueSeparator:
            if (c != u':')
            {
                LogExpected("':'", position);
                return nullptr;
            }
            state = ReadState::Value;
            break;
        case ReadState::ValueSeparator:
            if (c == u'}' || c == u']')
            {
                position--;
                state = c == u'}' ? ReadState::EndOfObject : ReadState::EndOfArray;
            }
            else if (c == u',')
                state = current->GetType() == JsonValueType::Object ? ReadState::Key : ReadState::Value;
            else
            {
                LogExpected("',' or the container's end", position);
                return nullptr;
            }
            break;
        case ReadState::String:
        {
            pravix::String* value = ReadString(text, position);
            if (value == nullptr)
            {
                LogExpected("a string value", position);
                return nullptr;
            }
            add(JsonValue::FromRawText(value));
            state = ReadState::ValueSeparator;
            break;
        }
        case ReadState::Number:
        {
            const double value = ReadNumber(text, position);
            if (std::isnan(value))
            {
                LogExpected("a number", position);
                return nullptr;
            }
            add(pravix::NewObject<JsonValue>(value));
            state = ReadState::ValueSeparator;
            break;
        }
        case ReadState::Boolean:
        {
            const bool truth = c == u't';
            if (!Matches(text, position, truth ? u"true" : u"false"))
            {
                LogExpected(truth ? "true" : "false", position);
                return nullptr;
            }
            add(pravix::NewObject<JsonValue>(truth));
            position += truth ? 3 : 4;
            state = ReadState::ValueSeparator;
            break;
        }
        case ReadState::Null:
            if (!Matches(text, position, u"null"))
            {
                LogExpected("null", position);
                return nullptr;
            }
            add(pravix::NewObject<JsonValue>(JsonValueType::Null));
            position += 3;
            state = ReadState::ValueSeparator;
            break;
        }
    }
    TessalyEngine::Debug::WriteError(pravix::Literal<"JSON parse error: the text ended before the document">());
    return nullptr;
}
} // namespace Game
