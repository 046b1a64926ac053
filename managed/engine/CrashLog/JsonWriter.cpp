#include "managed/engine/CrashLog/JsonWriter.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/CrashLog/OrderedMap.h"

CRASHLOG_CLASS(JsonWriter, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
namespace
{
using ObjectList = pravix::List<pravix::Ref<pravix::Object>>;
using TextList = pravix::List<pravix::Ref<pravix::String>>;
using ObjectDictionary = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::Object>>;
using TextDictionary = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>;

template <class T> bool Holds(pravix::Object* box)
{
    return box->GetClass() == pravix::ClassOf<T>();
}

void AppendAscii(pravix::StringBuilder* buffer, const char* text)
{
    for (; *text != '\0'; text++)
        buffer->Append(static_cast<char16_t>(*text));
}
} // namespace

JsonWriter::JsonWriter() : m_Buffer(pravix::NewObject<pravix::StringBuilder>()) {}

pravix::String* JsonWriter::Write(pravix::Object* value)
{
    WriteValue(value);
    return m_Buffer->ToString();
}

void JsonWriter::WriteValue(pravix::Object* value)
{
    if (value == nullptr)
    {
        AppendAscii(m_Buffer, "null");
        return;
    }
    if (auto* text = pravix::As<pravix::String>(value))
    {
        WriteString(text);
        return;
    }
    if (Holds<bool>(value))
    {
        AppendAscii(m_Buffer, pravix::Unbox<bool>(value) ? "true" : "false");
        return;
    }
    auto writeElements = [this](auto* list)
    {
        m_Buffer->Append(u'[');
        for (int32_t i = 0; i < list->Count(); i++)
        {
            if (i > 0)
                m_Buffer->Append(u',');
            WriteValue((*list)[i]);
        }
        m_Buffer->Append(u']');
    };
    if (auto* list = pravix::As<ObjectList>(value))
    {
        writeElements(list);
        return;
    }
    if (auto* list = pravix::As<TextList>(value))
    {
        writeElements(list);
        return;
    }
    if (auto* map = pravix::As<OrderedMap>(value))
    {
        m_Buffer->Append(u'{');
        for (int32_t i = 0; i < map->Count(); i++)
        {
            if (i > 0)
                m_Buffer->Append(u',');
            WriteString(map->KeyAt(i));
            m_Buffer->Append(u':');
            WriteValue(map->ValueAt(i));
        }
        m_Buffer->Append(u'}');
        return;
    }
    auto writeMembers = [this](auto* dictionary)
    {
        m_Buffer->Append(u'{');
        bool first = true;
        dictionary->ForEach(
            [&](const pravix::Ref<pravix::String>& key, const auto& member)
            {
                if (!first)
                    m_Buffer->Append(u',');
                first = false;
                WriteString(key);
                m_Buffer->Append(u':');
                WriteValue(member);
            });
        m_Buffer->Append(u'}');
    };
    if (auto* dictionary = pravix::As<ObjectDictionary>(value))
    {
        writeMembers(dictionary);
        return;
    }
    if (auto* dictionary = pravix::As<TextDictionary>(value))
    {
        writeMembers(dictionary);
        return;
    }
    if (Holds<char16_t>(value))
    {
        const char16_t c = pravix::Unbox<char16_t>(value);
        WriteString(pravix::String::FromUTF16(&c, 1));
        return;
    }
    if (Holds<double>(value))
    {
        WriteNumber(pravix::Unbox<double>(value));
        return;
    }
    if (Holds<float>(value))
    {
        WriteNumber(pravix::Unbox<float>(value));
        return;
    }
    if (WriteInteger(value))
        return;
    WriteString(value->ToString());
}

bool JsonWriter::WriteInteger(pravix::Object* value)
{
    char digits[32];
    auto write = [&](auto number)
    {
        const auto result = std::to_chars(digits, digits + sizeof(digits) - 1, number);
        *result.ptr = '\0';
        AppendAscii(m_Buffer, digits);
    };
    if (Holds<int8_t>(value))
        write(pravix::Unbox<int8_t>(value));
    else if (Holds<uint8_t>(value))
        write(pravix::Unbox<uint8_t>(value));
    else if (Holds<int16_t>(value))
        write(pravix::Unbox<int16_t>(value));
    else if (Holds<uint16_t>(value))
        write(pravix::Unbox<uint16_t>(value));
    else if (Holds<int32_t>(value))
        write(pravix::Unbox<int32_t>(value));
    else if (Holds<uint32_t>(value))
        write(pravix::Unbox<uint32_t>(value));
    else if (Holds<int64_t>(value))
        write(pravix::Unbox<int64_t>(value));
    else if (Holds<uint64_t>(value))
        write(pravix::Unbox<uint64_t>(value));
    else
        return false;
    return true;
}

void JsonWriter::WriteNumber(double value)
{
    // The shortest fixed form that reads back exactly, with a full stop so that it reads back as a
    // floating value; JSON has no form for the values that are not finite, so they go as the runtime names
    // them and read back as absent.
    if (!std::isfinite(value))
    {
        AppendAscii(m_Buffer, std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof(digits) - 3, value, std::chars_format::fixed);
    char* end = result.ptr;
    if (std::memchr(digits, '.', size_t(end - digits)) == nullptr)
    {
        *end++ = '.';
        *end++ = '0';
    }
    *end = '\0';
    AppendAscii(m_Buffer, digits);
}

void JsonWriter::WriteString(pravix::String* text)
{
    static const char kHex[] = "0123456789abcdef";
    m_Buffer->Append(u'"');
    for (const char16_t c : text->View())
    {
        switch (c)
        {
        case u'"':
            AppendAscii(m_Buffer, "\\\"");
            break;
        case u'\\':
            AppendAscii(m_Buffer, "\\\\");
            break;
        case u'\b':
            AppendAscii(m_Buffer, "\\b");
            break;
        case u'\f':
            AppendAscii(m_Buffer, "\\f");
            break;
        case u'\n':
            AppendAscii(m_Buffer, "\\n");
            break;
        case u'\r':
            AppendAscii(m_Buffer, "\\r");
            break;
        case u'\t':
            AppendAscii(m_Buffer, "\\t");
            break;
        default:
            if (c >= 32 && c <= 126)
                m_Buffer->Append(c);
            else
            {
                const char escape[] = {
                    '\\', 'u', kHex[(c >> 12) & 15], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15], kHex[c & 15], '\0'};
                AppendAscii(m_Buffer, escape);
            }
            break;
        }
    }
    m_Buffer->Append(u'"');
}
} // namespace TessalyEngine::CrashLog
