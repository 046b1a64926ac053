#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.Text.StringBuilder: UTF-16 text grown in place, doubling its buffer, so a sequence of appends
// costs linear time; ToString copies the text out.
class StringBuilder : public Object
{
public:
    StringBuilder() = default;
    explicit StringBuilder(NoInitTag tag) : Object(tag) {}
    // A negative capacity raises ArgumentOutOfRangeException.
    explicit StringBuilder(int32_t capacity);

    static Class* StaticClass();

    int32_t Length() const { return m_Length; }
    // Null appends nothing.
    StringBuilder* Append(String* text);
    StringBuilder* Append(char16_t unit);
    // The object's ToString; null appends nothing.
    StringBuilder* Append(Object* value);
    StringBuilder* AppendLine(String* text);
    // Composite formatting as String::Format.
    StringBuilder* AppendFormat(String* format, Array<Ref<Object>>* arguments);
    // Inserts at a position from 0 to Length; ArgumentOutOfRangeException elsewhere.
    StringBuilder* Insert(int32_t index, String* text);
    // Removes length units from the start index; ArgumentOutOfRangeException outside the text.
    StringBuilder* Remove(int32_t startIndex, int32_t length);
    StringBuilder* Clear();
    String* ToString() override;

private:
    void Reserve(int64_t minimum);
    void AppendUnits(const char16_t* units, int32_t count);

    Ref<Array<char16_t>> m_Buffer;
    int32_t m_Length = 0;
};
} // namespace pravix
