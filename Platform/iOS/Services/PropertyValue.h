#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ios
{
// A property-list value as the system's notifications carry them: dictionaries (string keys, in
// insertion order), arrays, strings, data, dates and numbers with the type code of the C type they
// hold ("c" boolean, "i" int, "q" 64-bit int, "f" float, "d" double).
class PropertyValue
{
public:
    enum class Kind
    {
        kDictionary,
        kArray,
        kString,
        kData,
        kDate,
        kNumber,
    };

    using Entries = std::vector<std::pair<std::string, PropertyValue>>;

    static PropertyValue Dictionary(Entries entries = {});
    static PropertyValue Array(std::vector<PropertyValue> elements = {});
    static PropertyValue String(std::string text);
    static PropertyValue Data(std::vector<uint8_t> bytes);
    // Seconds since 2001-01-01 00:00:00 UTC.
    static PropertyValue Date(double secondsSinceReferenceDate);
    static PropertyValue Bool(bool value);
    static PropertyValue Int(int32_t value);
    static PropertyValue Int64(int64_t value);
    static PropertyValue Float(float value);
    static PropertyValue Double(double value);

    Kind GetKind() const { return m_Kind; }
    bool Is(Kind kind) const { return m_Kind == kind; }

    const Entries& DictionaryEntries() const { return m_Entries; }
    // Null when absent (or not a dictionary).
    const PropertyValue* ValueForKey(const std::string& key) const;
    void SetValueForKey(const std::string& key, PropertyValue value);
    const std::vector<PropertyValue>& ArrayElements() const { return m_Elements; }
    const std::string& Text() const { return m_Text; }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    double DateValue() const { return m_Real; }
    char ObjCType() const { return m_TypeCode; }
    int64_t IntegerValue() const;
    double DoubleValue() const;
    bool BoolValue() const { return IntegerValue() != 0; }

    bool operator==(const PropertyValue& other) const = default;

private:
    // A number of the type code holding its value as an integer or as a real.
    static PropertyValue IntegerNumber(char typeCode, int64_t number);
    static PropertyValue RealNumber(char typeCode, double number);

    Kind m_Kind = Kind::kString;
    Entries m_Entries;
    std::vector<PropertyValue> m_Elements;
    std::string m_Text;
    std::vector<uint8_t> m_Bytes;
    char m_TypeCode = 0;
    int64_t m_Integer = 0;
    double m_Real = 0.0;
};
} // namespace ios
