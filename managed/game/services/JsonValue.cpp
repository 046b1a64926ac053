#include "managed/game/services/JsonValue.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/JsonArray.h"
#include "managed/game/services/JsonObject.h"

GAME_CLASS(JsonValue, pravix::Object) {}

namespace Game
{
namespace
{
// The short escape of a character that has one, or null.
const char16_t* Escape(char16_t unit)
{
    static constexpr std::pair<char16_t, const char16_t*> kEscapes[] = {
        {u'"', u"\\\""}, {u'\\', u"\\\\"}, {u'\n', u"\\n"}, {u'\r', u"\\r"},
        {u'\t', u"\\t"}, {u'\b', u"\\b"},  {u'\f', u"\\f"},
    };
    for (const auto& [character, escape] : kEscapes)
        if (character == unit)
            return escape;
    return nullptr;
}

// A text set in code, quoted so that a reader finds it whole: quotes, backslashes and control characters
// escaped.
pravix::String* Quoted(pravix::String* text, bool raw)
{
    std::u16string out = u"\"";
    for (char16_t unit : text == nullptr ? std::u16string_view() : text->View())
    {
        if (raw)
        {
            out += unit;
            continue;
        }
        if (const char16_t* escape = Escape(unit))
            out += escape;
        else if (unit < 0x20)
        {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04x", static_cast<unsigned>(unit));
            out.append(code, code + 6);
        }
        else
            out += unit;
    }
    out += u'"';
    return pravix::String::FromUTF16(out);
}
} // namespace

JsonValue::JsonValue(JsonObject* obj) : m_Type(obj == nullptr ? JsonValueType::Null : JsonValueType::Object), m_Obj(obj)
{
}

JsonValue::JsonValue(JsonArray* array) : m_Type(JsonValueType::Array), m_Array(array) {}

JsonValue* JsonValue::Copy(JsonValue* source)
{
    auto* copy = pravix::NewObject<JsonValue>(source->m_Type);
    switch (source->m_Type)
    {
    case JsonValueType::String:
        copy->m_Str = source->m_Str;
        copy->m_RawText = source->m_RawText;
        break;
    case JsonValueType::Number:
        copy->m_Number = source->m_Number;
        break;
    case JsonValueType::Object:
        copy->m_Obj = source->m_Obj ? pravix::NewObject<JsonObject>(source->m_Obj.Get()) : nullptr;
        break;
    case JsonValueType::Array:
        copy->m_Array = source->m_Array ? pravix::NewObject<JsonArray>(source->m_Array.Get()) : nullptr;
        break;
    case JsonValueType::Boolean:
        copy->m_Boolean = source->m_Boolean;
        break;
    case JsonValueType::Null:
        break;
    }
    return copy;
}

JsonValue* JsonValue::FromRawText(pravix::String* text)
{
    auto* value = pravix::NewObject<JsonValue>(text);
    value->m_RawText = true;
    return value;
}

void JsonValue::SetStr(pravix::String* str)
{
    m_Str = str;
    m_RawText = false;
}

pravix::String* JsonValue::ToString()
{
    switch (m_Type)
    {
    case JsonValueType::String:
        return Quoted(m_Str, m_RawText);
    case JsonValueType::Number:
        return pravix::Double::ToString(m_Number, pravix::CultureInfo::InvariantCulture());
    case JsonValueType::Object:
        return m_Obj ? m_Obj->ToString() : pravix::Literal<"null">();
    case JsonValueType::Array:
        return m_Array ? m_Array->ToString() : pravix::Literal<"null">();
    case JsonValueType::Boolean:
        return m_Boolean ? pravix::Literal<"true">() : pravix::Literal<"false">();
    default:
        return pravix::Literal<"null">();
    }
}
} // namespace Game
