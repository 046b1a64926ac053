#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ios
{
// A value of an XML property list, as the bundle's info file and a provisioning profile hold them.
class PropertyListValue
{
public:
    enum class Kind
    {
        kString,
        kInteger,
        kReal,
        kBool,
        kDate,
        // Kept as its base-64 text: nothing here decodes it.
        kData,
        kArray,
        kDictionary,
    };

    static PropertyListValue String(std::string text);
    static PropertyListValue Dictionary();
    // Appends the entry; a key given again replaces the earlier value when read.
    void Add(std::string key, PropertyListValue value);

    Kind GetKind() const { return m_Kind; }
    const std::string& GetText() const { return m_Text; }
    // Dictionaries only; null for a missing key or another kind of value.
    const PropertyListValue* Find(std::string_view key) const;
    // As a boolean: true/false, a non-zero number, or a text starting with Y, T or a non-zero digit.
    bool BoolValue() const;
    // Entries of an array or dictionary; 0 for every other kind.
    size_t Count() const;

private:
    friend class PropertyListParser;
    friend class PropertyListWriter;

    Kind m_Kind = Kind::kString;
    std::string m_Text;
    int64_t m_Integer = 0;
    double m_Real = 0;
    bool m_Bool = false;
    std::vector<std::string> m_Keys;
    std::vector<PropertyListValue> m_Values;
};

// Parses the XML form, from "<plist" to "</plist>" (a prolog before it is skipped). Nothing for text
// that is no well-formed property list or nests deeper than kMaxPropertyListDepth.
constexpr int kMaxPropertyListDepth = 256;
std::optional<PropertyListValue> ParsePropertyList(std::string_view text);
// The XML form ParsePropertyList reads, for lists of strings, dictionaries and arrays (any other value
// is written as its text).
std::string WritePropertyList(const PropertyListValue& value);
// Each byte as the character of that code, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);
} // namespace ios
