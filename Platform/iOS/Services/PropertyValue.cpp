#include "Platform/iOS/Services/PropertyValue.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ios
{
PropertyValue PropertyValue::Dictionary(Entries entries)
{
    PropertyValue value;
    value.m_Kind = Kind::kDictionary;
    value.m_Entries = std::move(entries);
    return value;
}

PropertyValue PropertyValue::Array(std::vector<PropertyValue> elements)
{
    PropertyValue value;
    value.m_Kind = Kind::kArray;
    value.m_Elements = std::move(elements);
    return value;
}

PropertyValue PropertyValue::String(std::string text)
{
    PropertyValue value;
    value.m_Kind = Kind::kString;
    value.m_Text = std::move(text);
    return value;
}

PropertyValue PropertyValue::Data(std::vector<uint8_t> bytes)
{
    PropertyValue value;
    value.m_Kind = Kind::kData;
    value.m_Bytes = std::move(bytes);
    return value;
}

PropertyValue PropertyValue::Date(double secondsSinceReferenceDate)
{
    PropertyValue value;
    value.m_Kind = Kind::kDate;
    value.m_Real = secondsSinceReferenceDate;
    return value;
}

PropertyValue PropertyValue::IntegerNumber(char typeCode, int64_t number)
{
    PropertyValue value;
    value.m_Kind = Kind::kNumber;
    value.m_TypeCode = typeCode;
    value.m_Integer = number;
    return value;
}

PropertyValue PropertyValue::RealNumber(char typeCode, double number)
{
    PropertyValue value;
    value.m_Kind = Kind::kNumber;
    value.m_TypeCode = typeCode;
    value.m_Real = number;
    return value;
}

PropertyValue PropertyValue::Bool(bool flag)
{
    return IntegerNumber('c', flag ? 1 : 0);
}

PropertyValue PropertyValue::Int(int32_t number)
{
    return IntegerNumber('i', number);
}

PropertyValue PropertyValue::Int64(int64_t number)
{
    return IntegerNumber('q', number);
}

PropertyValue PropertyValue::Float(float number)
{
    return RealNumber('f', number);
}

PropertyValue PropertyValue::Double(double number)
{
    return RealNumber('d', number);
}

const PropertyValue* PropertyValue::ValueForKey(const std::string& key) const
{
    for (const auto& [name, value] : m_Entries)
    {
        if (name == key)
            return &value;
    }
    return nullptr;
}

void PropertyValue::SetValueForKey(const std::string& key, PropertyValue value)
{
    for (auto& entry : m_Entries)
    {
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    }
    m_Entries.emplace_back(key, std::move(value));
}

int64_t PropertyValue::IntegerValue() const
{
    if (m_Kind == Kind::kString)
        return std::strtoll(m_Text.c_str(), nullptr, 10);
    if (m_TypeCode != 'f' && m_TypeCode != 'd')
        return m_Integer;
    // A real outside the integers' range has no integer value to convert to: it saturates (NaN gives
    // 0), as the device's conversion does.
    if (std::isnan(m_Real))
        return 0;
    if (m_Real >= 9223372036854775808.0)
        return INT64_MAX;
    if (m_Real < -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(m_Real);
}

double PropertyValue::DoubleValue() const
{
    if (m_Kind == Kind::kString)
        return std::strtod(m_Text.c_str(), nullptr);
    return m_TypeCode == 'f' || m_TypeCode == 'd' ? m_Real : static_cast<double>(m_Integer);
}
} // namespace ios
