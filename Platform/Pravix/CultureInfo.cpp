#include "Platform/Pravix/CultureInfo.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"

PRAVIX_DEFINE_CLASS(pravix::CultureInfo, pravix::Object, "mscorlib.dll", "System.Globalization", "CultureInfo") {}

namespace pravix
{
namespace
{
// Languages whose number format writes a decimal comma; the others write a point.
constexpr std::u16string_view kDecimalCommaLanguages[] = {
    u"af", u"az", u"be", u"bg", u"ca", u"cs", u"da", u"de", u"el", u"es", u"et", u"eu", u"fi", u"fo",
    u"fr", u"gl", u"hr", u"hu", u"id", u"is", u"it", u"ka", u"kk", u"lt", u"lv", u"mk", u"nb", u"nl",
    u"nn", u"no", u"pl", u"pt", u"ro", u"ru", u"sk", u"sl", u"sq", u"sr", u"sv", u"tr", u"uk", u"vi"};

Ref<CultureInfo> s_Invariant;
Ref<CultureInfo> s_Current;
} // namespace

CultureInfo::CultureInfo(String* name) : m_Name(name == nullptr ? String::Empty() : name)
{
    const std::u16string_view language = GetTwoLetterISOLanguageName()->View();
    for (std::u16string_view comma : kDecimalCommaLanguages)
    {
        if (language == comma)
        {
            m_DecimalSeparator = u',';
            m_GroupSeparator = u'.';
        }
    }
    m_TurkicCasing = language == u"tr" || language == u"az";
}

CultureInfo* CultureInfo::InvariantCulture()
{
    if (!s_Invariant)
        s_Invariant = NewObject<CultureInfo>(String::Empty());
    return s_Invariant;
}

CultureInfo* CultureInfo::CurrentCulture()
{
    if (!s_Current)
    {
        const char* locale = std::getenv("LC_ALL");
        if (locale == nullptr || *locale == '\0')
            locale = std::getenv("LANG");
        SetCurrentCulture(FromLocaleName(locale));
    }
    return s_Current;
}

void CultureInfo::SetCurrentCulture(CultureInfo* culture)
{
    s_Current = culture;
}

CultureInfo* CultureInfo::FromLocaleName(const char* locale)
{
    // "ll_CC.codeset@modifier": the language and country become "ll-CC"; "C" and "POSIX" are invariant.
    std::string_view text = locale == nullptr ? std::string_view() : std::string_view(locale);
    text = text.substr(0, text.find_first_of(".@"));
    if (text.empty() || text == "C" || text == "POSIX")
        return InvariantCulture();
    std::string name(text);
    for (char& ch : name)
    {
        if (ch == '_')
            ch = '-';
    }
    return NewObject<CultureInfo>(String::FromUTF8(name.c_str()));
}

String* CultureInfo::GetTwoLetterISOLanguageName() const
{
    if (m_Name->Length() == 0)
        return Str("iv");
    const int32_t end = m_Name->IndexOf(u'-');
    return m_Name->Substring(0, end < 0 ? m_Name->Length() : end);
}

char16_t CultureInfo::ToLower(char16_t unit) const
{
    if (m_TurkicCasing)
    {
        if (unit == u'I')
            return 0x131;
        if (unit == 0x130)
            return u'i';
    }
    return Char::ToLowerInvariant(unit);
}

char16_t CultureInfo::ToUpper(char16_t unit) const
{
    if (m_TurkicCasing)
    {
        if (unit == u'i')
            return 0x130;
        if (unit == 0x131)
            return u'I';
    }
    return Char::ToUpperInvariant(unit);
}
} // namespace pravix
