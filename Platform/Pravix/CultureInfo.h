#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.Globalization.CultureInfo, the least the scripts ask of it: the culture's names, the number
// separators of its number format and its casing. The current culture is taken once from the
// environment's locale (LC_ALL, then LANG), so no installed
// locale is needed: "de_DE.UTF-8" gives "de-DE" with a decimal comma.
class CultureInfo : public Object
{
    PRAVIX_OBJECT(CultureInfo, Object)
public:
    // A culture name such as "de-DE" or "tr"; the empty name is the invariant culture.
    explicit CultureInfo(String* name);

    static CultureInfo* InvariantCulture();
    static CultureInfo* CurrentCulture();
    // Replaces the current culture, as setting the thread's culture does; null restores the environment's.
    static void SetCurrentCulture(CultureInfo* culture);
    // The culture that a POSIX locale text ("de_DE.UTF-8", "C", "") names.
    static CultureInfo* FromLocaleName(const char* locale);

    String* GetName() const { return m_Name; }
    // "de" for "de-DE"; "iv" for the invariant culture.
    String* GetTwoLetterISOLanguageName() const;
    char16_t GetNumberDecimalSeparator() const { return m_DecimalSeparator; }
    char16_t GetNumberGroupSeparator() const { return m_GroupSeparator; }
    char16_t ToLower(char16_t unit) const;
    char16_t ToUpper(char16_t unit) const;

private:
    Ref<String> m_Name;
    char16_t m_DecimalSeparator = u'.';
    char16_t m_GroupSeparator = u',';
    // Turkish and Azeri lower-case the dotted and dotless i apart.
    bool m_TurkicCasing = false;
};
} // namespace pravix
