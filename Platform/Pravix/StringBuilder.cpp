#include "Platform/Pravix/StringBuilder.h"

#include <cstring>
#include <limits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

PRAVIX_DEFINE_CLASS(pravix::StringBuilder, pravix::Object, "mscorlib.dll", "System.Text", "StringBuilder")
{
    c.Flags(pravix::kTypeSealed | pravix::kTypeSerializable);
    c.Method("get_Length", &pravix::StringBuilder::Length);
    c.Method("ToString", &pravix::StringBuilder::ToString, pravix::kMethodVirtual);
}

namespace pravix
{
StringBuilder::StringBuilder(int32_t capacity)
{
    if (capacity < 0)
        Throw(NewObject<ArgumentOutOfRangeException>(Str("capacity")));
    if (capacity > 0)
        m_Buffer = Array<char16_t>::New(capacity);
}

void StringBuilder::Reserve(int64_t minimum)
{
    const int32_t capacity = m_Buffer ? m_Buffer->Length() : 0;
    if (minimum <= capacity)
        return;
    if (minimum > std::numeric_limits<int32_t>::max())
        Throw(NewObject<ArgumentOutOfRangeException>(Str("The capacity would exceed the largest string length.")));
    int64_t next = capacity < 8 ? 16 : static_cast<int64_t>(capacity) * 2;
    if (next < minimum)
        next = minimum;
    if (next > std::numeric_limits<int32_t>::max())
        next = std::numeric_limits<int32_t>::max();
    Array<char16_t>* grown = Array<char16_t>::New(next);
    if (m_Length > 0)
        std::memcpy(grown->Data(), m_Buffer->Data(), sizeof(char16_t) * static_cast<size_t>(m_Length));
    m_Buffer = grown;
}

void StringBuilder::AppendUnits(const char16_t* units, int32_t count)
{
    if (count == 0)
        return;
    Reserve(static_cast<int64_t>(m_Length) + count);
    std::memcpy(m_Buffer->Data() + m_Length, units, sizeof(char16_t) * static_cast<size_t>(count));
    m_Length += count;
}

StringBuilder* StringBuilder::Append(String* text)
{
    if (text != nullptr)
        AppendUnits(text->Chars(), text->Length());
    return this;
}

StringBuilder* StringBuilder::Append(char16_t unit)
{
    AppendUnits(&unit, 1);
    return this;
}

StringBuilder* StringBuilder::Append(Object* value)
{
    return value == nullptr ? this : Append(value->ToString());
}

StringBuilder* StringBuilder::AppendLine(String* text)
{
    Append(text);
    return Append(u'\n');
}

StringBuilder* StringBuilder::AppendFormat(String* format, Array<Ref<Object>>* arguments)
{
    return Append(String::Format(format, arguments));
}

StringBuilder* StringBuilder::Insert(int32_t index, String* text)
{
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(m_Length))
        Throw(NewObject<ArgumentOutOfRangeException>(Str("index")));
    if (text == nullptr || text->Length() == 0)
        return this;
    const int32_t count = text->Length();
    Reserve(static_cast<int64_t>(m_Length) + count);
    char16_t* data = m_Buffer->Data();
    std::memmove(data + index + count, data + index, sizeof(char16_t) * static_cast<size_t>(m_Length - index));
    std::memcpy(data + index, text->Chars(), sizeof(char16_t) * static_cast<size_t>(count));
    m_Length += count;
    return this;
}

StringBuilder* StringBuilder::Remove(int32_t startIndex, int32_t length)
{
    if (startIndex < 0 || length < 0 || static_cast<int64_t>(startIndex) + length > m_Length)
        Throw(NewObject<ArgumentOutOfRangeException>(Str("startIndex")));
    if (length == 0)
        return this;
    char16_t* data = m_Buffer->Data();
    std::memmove(data + startIndex, data + startIndex + length,
                 sizeof(char16_t) * static_cast<size_t>(m_Length - startIndex - length));
    m_Length -= length;
    return this;
}

StringBuilder* StringBuilder::Clear()
{
    m_Length = 0;
    return this;
}

String* StringBuilder::ToString()
{
    return m_Length == 0 ? String::Empty() : String::FromUTF16(m_Buffer->Data(), m_Length);
}
} // namespace pravix
