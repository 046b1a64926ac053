#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>

#include "Platform/Pravix/Object.h"

namespace pravix
{
template <class T> class Array;
class CultureInfo;

// System.StringSplitOptions.
enum StringSplitOptions
{
    kSplitNone,
    kSplitRemoveEmptyEntries,
};

// System.String: immutable UTF-16 text. The length sits at byte 16 and the code units from byte 20,
// followed by a terminating zero unit.
class String : public Object
{
public:
    explicit String(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass();

    static String* Allocate(int32_t length);
    static String* FromUTF8(const char* text);
    static String* FromUTF8(const char* text, size_t byteLength);
    static String* FromUTF16(const char16_t* units, int32_t length);
    // From any text a std::u16string_view takes: a view, a std::u16string, a literal. This and View() are
    // defined in StringView.h, which brings in the standard view: this header, which every script
    // includes, does not, and a caller without it fails to compile where it uses them.
    template <class Text> static auto FromUTF16(const Text& text);
    static String* Empty();
    // System.String.Intern: the pool's one instance equal to the text, which is never collected.
    static String* Intern(String* text);

    int32_t Length() const { return m_Length; }
    const char16_t* Chars() const { return m_Chars; }
    char16_t* Chars() { return m_Chars; }
    char16_t operator[](int32_t index) const; // IndexOutOfRangeException outside the text
    // The text as a std::u16string_view.
    auto View() const;
    // Callers include <string>: this header, which every script includes, declares std::string only.
    std::string ToUTF8() const;

    static String* Concat(String* a, String* b);
    // String.Concat of many parts in one allocation; null parts count as empty.
    static String* Concat(std::initializer_list<String*> parts);
    static bool IsNullOrEmpty(String* text) { return text == nullptr || text->m_Length == 0; }
    // System.String.Compare (a, b): the culture's order, which for every culture here is the invariant
    // culture's order of ASCII names. Letters compare blind to case, then the first case difference
    // decides with lower case first ("apple" < "Apple" < "apples" < "Banana"); digits come before letters
    // and white space, punctuation and symbols before digits, among themselves by code; other units come
    // after letters, by code. A text that is the start of another comes first; null comes before any text.
    static int32_t Compare(String* a, String* b);
    int32_t IndexOf(String* value, int32_t startIndex = 0) const;
    int32_t IndexOf(char16_t value, int32_t startIndex = 0) const;
    bool StartsWith(String* value) const;
    bool EndsWith(String* value) const;
    bool Contains(String* value) const { return IndexOf(value) >= 0; }
    String* Substring(int32_t startIndex, int32_t length) const;

    // The parts between the separators, at most count of them: the last part holds the rest of the text.
    // Without kSplitRemoveEmptyEntries empty parts are kept, so n separators give n + 1 parts.
    Array<Ref<String>>* Split(char16_t separator, int32_t count = 0x7fffffff,
                              StringSplitOptions options = kSplitNone) const;
    // Every occurrence of oldValue, left to right and not overlapping, replaced by newValue (null: removed).
    // An empty or null oldValue raises ArgumentException / ArgumentNullException.
    String* Replace(String* oldValue, String* newValue) const;
    // White space (Char::IsWhiteSpace) removed from both ends.
    String* Trim() const;
    // Lower or upper case by the culture's rules (null: the current culture), or by the invariant culture's.
    String* ToLower(CultureInfo* culture = nullptr) const;
    String* ToLowerInvariant() const;
    String* ToUpper(CultureInfo* culture = nullptr) const;
    String* ToUpperInvariant() const;

    // Composite formatting: "{index[,alignment][:format]}" items replaced by the arguments' texts;
    // "{{" and "}}" stand for braces. A bad item or index raises FormatException.
    static String* Format(String* format, Array<Ref<Object>>* arguments);

    String* ToString() override { return this; }
    bool Equals(Object* other) override;
    int32_t GetHashCode() override;

private:
    friend struct StringLayout;

    int32_t m_Length;
    char16_t m_Chars[1];
};

bool operator==(const String& a, const String& b);
// A managed string from a UTF-8 literal.
inline String* Str(const char* text)
{
    return String::FromUTF8(text);
}

// The text of a Literal, as a template argument.
template <size_t N> struct LiteralText
{
    constexpr LiteralText(const char (&text)[N])
    {
        for (size_t i = 0; i < N; i++)
            chars[i] = text[i];
    }
    char chars[N];
};

// A string literal of managed code: Literal<"Awake">() is the interned instance of its text, made on first
// use, as a compiled literal is; a literal in a method that runs every frame allocates nothing.
template <LiteralText Text> String* Literal()
{
    static String* const interned = String::Intern(String::FromUTF8(Text.chars));
    return interned;
}

// An entry of a class's table of texts: `static constexpr TextConstant<"Items"> ItemFolder{};` declares the
// constant once, and ItemFolder() reads it as the Literal it names.
template <LiteralText Text> struct TextConstant
{
    using Getter = String* (*)();
    String* operator()() const { return Literal<Text>(); }
    // Where a table of rows names its texts by their getters.
    constexpr operator Getter() const { return &Literal<Text>; }
};
} // namespace pravix
