#include "Platform/Pravix/String.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Char.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/Unicode.h"
#include "Platform/Pravix/ValueFormatting.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
namespace pravix
{
struct StringLayout
{
    static_assert(offsetof(String, m_Length) == 16, "native code reads a string's length at byte 16");
    static_assert(offsetof(String, m_Chars) == 20, "native code reads a string's units from byte 20");
};
} // namespace pravix
#pragma GCC diagnostic pop

namespace stringdetail
{
// The text a format builds, kept by each thread and nesting depth (an argument's ToString may format
// again), so that a steady stream of formats, a script's log lines among them, allocates nothing natively.
constexpr int kKeptFormatDepth = 4;
thread_local std::u16string t_FormatTexts[kKeptFormatDepth];
thread_local int t_FormatDepth = 0;

class FormatText
{
public:
    FormatText() : m_Depth(t_FormatDepth++)
    {
        if (m_Depth < kKeptFormatDepth)
        {
            m_Text = &t_FormatTexts[m_Depth];
            m_Text->clear();
        }
        else
            m_Text = &m_Own;
    }
    ~FormatText() { t_FormatDepth--; }
    FormatText(const FormatText&) = delete;
    FormatText& operator=(const FormatText&) = delete;

    std::u16string& Get() { return *m_Text; }

private:
    int m_Depth;
    std::u16string m_Own;
    std::u16string* m_Text;
};
} // namespace stringdetail

namespace pravix
{
String* String::Allocate(int32_t length)
{
    if (length < 0)
        Throw(NewObject<OutOfMemoryException>());
    const size_t size = 20 + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    void* memory = AllocateManagedAtomic(size);
    auto* text = new (memory) String(kNoInit);
    Class::SetObjectClass(text, StaticClass());
    text->m_Length = length;
    return text;
}

String* String::Intern(String* text)
{
    if (text == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("str")));
    // The pooled copies are uncollectable, so the pool's malloc'd table may point at them.
    static std::mutex mutex;
    static std::unordered_map<std::u16string, String*> pool;
    std::u16string key(text->m_Chars, static_cast<size_t>(text->m_Length));
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = pool.find(key);
    if (found != pool.end())
        return found->second;
    const size_t size = 20 + (key.size() + 1) * sizeof(char16_t);
    auto* pooled = new (AllocateManagedUncollectable(size)) String(kNoInit);
    Class::SetObjectClass(pooled, StaticClass());
    pooled->m_Length = text->m_Length;
    std::memcpy(pooled->m_Chars, key.data(), key.size() * sizeof(char16_t));
    pooled->m_Chars[key.size()] = 0;
    pool.emplace(std::move(key), pooled);
    return pooled;
}

String* String::Empty()
{
    static String* empty = []
    {
        void* memory = AllocateManagedUncollectable(24);
        auto* text = new (memory) String(kNoInit);
        Class::SetObjectClass(text, StaticClass());
        text->m_Length = 0;
        return text;
    }();
    return empty;
}

String* String::FromUTF8(const char* text)
{
    return text == nullptr ? nullptr : FromUTF8(text, std::strlen(text));
}

String* String::FromUTF8(const char* text, size_t byteLength)
{
    if (byteLength > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        Throw(NewObject<OutOfMemoryException>());
    // Decoding never yields more units than bytes: decode into the oversized string, then fix its length.
    String* result = Allocate(static_cast<int32_t>(byteLength));
    const size_t units = DecodeUTF8ToUTF16(text, byteLength, result->m_Chars);
    result->m_Length = static_cast<int32_t>(units);
    result->m_Chars[units] = 0;
    return result;
}

String* String::FromUTF16(const char16_t* units, int32_t length)
{
    String* result = Allocate(length);
    std::memcpy(result->m_Chars, units, static_cast<size_t>(length) * sizeof(char16_t));
    return result;
}

char16_t String::operator[](int32_t index) const
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length))
        ThrowIndexOutOfRange();
    return m_Chars[index];
}

std::string String::ToUTF8() const
{
    std::string out(static_cast<size_t>(m_Length) * 3, '\0');
    size_t written = 0;
    ConvertUTF16ToUTF8(m_Chars, static_cast<size_t>(m_Length), out.data(), out.size(), &written, kLenientConversion);
    out.resize(written);
    return out;
}

String* String::Concat(String* a, String* b)
{
    if (IsNullOrEmpty(a))
        return b == nullptr ? Empty() : b;
    if (IsNullOrEmpty(b))
        return a;
    const int64_t length = static_cast<int64_t>(a->m_Length) + b->m_Length;
    if (length > std::numeric_limits<int32_t>::max())
        Throw(NewObject<OutOfMemoryException>());
    String* result = Allocate(static_cast<int32_t>(length));
    std::memcpy(result->m_Chars, a->m_Chars, a->m_Length * sizeof(char16_t));
    std::memcpy(result->m_Chars + a->m_Length, b->m_Chars, b->m_Length * sizeof(char16_t));
    return result;
}

String* String::Concat(std::initializer_list<String*> parts)
{
    int64_t length = 0;
    String* only = nullptr;
    int nonEmpty = 0;
    for (String* part : parts)
        if (!IsNullOrEmpty(part))
        {
            length += part->m_Length;
            only = part;
            nonEmpty++;
        }
    if (nonEmpty <= 1)
        return only == nullptr ? Empty() : only;
    if (length > std::numeric_limits<int32_t>::max())
        Throw(NewObject<OutOfMemoryException>());
    String* result = Allocate(static_cast<int32_t>(length));
    char16_t* out = result->m_Chars;
    for (String* part : parts)
        if (!IsNullOrEmpty(part))
        {
            std::memcpy(out, part->m_Chars, part->m_Length * sizeof(char16_t));
            out += part->m_Length;
        }
    return result;
}

int32_t String::IndexOf(String* value, int32_t startIndex) const
{
    if (value == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("value")));
    if (startIndex < 0 || startIndex > m_Length)
        ThrowIndexOutOfRange();
    const size_t found = View().find(value->View(), static_cast<size_t>(startIndex));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t String::IndexOf(char16_t value, int32_t startIndex) const
{
    if (startIndex < 0 || startIndex > m_Length)
        ThrowIndexOutOfRange();
    const size_t found = View().find(value, static_cast<size_t>(startIndex));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

bool String::StartsWith(String* value) const
{
    if (value == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("value")));
    return View().substr(0, value->View().size()) == value->View();
}

bool String::EndsWith(String* value) const
{
    if (value == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("value")));
    const auto view = View();
    return view.size() >= value->View().size() && view.substr(view.size() - value->View().size()) == value->View();
}

String* String::Substring(int32_t startIndex, int32_t length) const
{
    if (startIndex < 0 || length < 0 || startIndex > m_Length - length)
        ThrowIndexOutOfRange();
    return FromUTF16(m_Chars + startIndex, length);
}

Array<Ref<String>>* String::Split(char16_t separator, int32_t count, StringSplitOptions options) const
{
    if (count < 0)
        Throw(NewObject<ArgumentOutOfRangeException>(Str("count")));
    const bool removeEmpty = options == kSplitRemoveEmptyEntries;
    std::u16string_view rest = View();
    std::vector<std::u16string_view> parts;
    while (count > 0)
    {
        if (removeEmpty)
        {
            const size_t first = rest.find_first_not_of(separator);
            if (first == std::u16string_view::npos)
                break;
            rest.remove_prefix(first);
        }
        const size_t end = rest.find(separator);
        if (parts.size() + 1 == static_cast<size_t>(count) || end == std::u16string_view::npos)
        {
            parts.push_back(rest);
            break;
        }
        parts.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    auto* result = Array<Ref<String>>::New(static_cast<int64_t>(parts.size()));
    for (size_t i = 0; i < parts.size(); i++)
        result->Data()[i] = FromUTF16(parts[i]);
    return result;
}

String* String::Replace(String* oldValue, String* newValue) const
{
    if (oldValue == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("oldValue")));
    if (oldValue->m_Length == 0)
        Throw(NewObject<ArgumentException>(Str("String cannot be of zero length.")));
    const std::u16string_view text = View();
    const std::u16string_view from = oldValue->View();
    const std::u16string_view to = newValue == nullptr ? std::u16string_view() : newValue->View();
    // Counted first, so the result is written straight into its string: no buffer on the native heap.
    int64_t length = static_cast<int64_t>(text.size());
    for (size_t found = text.find(from); found != std::u16string_view::npos;
         found = text.find(from, found + from.size()))
        length += static_cast<int64_t>(to.size()) - static_cast<int64_t>(from.size());
    if (length > std::numeric_limits<int32_t>::max())
        Throw(NewObject<OutOfMemoryException>());
    String* result = Allocate(static_cast<int32_t>(length));
    char16_t* out = result->Chars();
    size_t start = 0;
    for (size_t found = text.find(from); found != std::u16string_view::npos; found = text.find(from, start))
    {
        out =
            std::copy(text.begin() + static_cast<ptrdiff_t>(start), text.begin() + static_cast<ptrdiff_t>(found), out);
        out = std::copy(to.begin(), to.end(), out);
        start = found + from.size();
    }
    std::copy(text.begin() + static_cast<ptrdiff_t>(start), text.end(), out);
    return result;
}

String* String::Trim() const
{
    int32_t first = 0;
    int32_t last = m_Length;
    while (first < last && Char::IsWhiteSpace(m_Chars[first]))
        first++;
    while (last > first && Char::IsWhiteSpace(m_Chars[last - 1]))
        last--;
    return FromUTF16(m_Chars + first, last - first);
}

String* String::ToLower(CultureInfo* culture) const
{
    if (culture == nullptr)
        culture = CultureInfo::CurrentCulture();
    String* result = Allocate(m_Length);
    for (int32_t i = 0; i < m_Length; i++)
        result->m_Chars[i] = culture->ToLower(m_Chars[i]);
    return result;
}

String* String::ToLowerInvariant() const
{
    return ToLower(CultureInfo::InvariantCulture());
}

String* String::ToUpper(CultureInfo* culture) const
{
    if (culture == nullptr)
        culture = CultureInfo::CurrentCulture();
    String* result = Allocate(m_Length);
    for (int32_t i = 0; i < m_Length; i++)
        result->m_Chars[i] = culture->ToUpper(m_Chars[i]);
    return result;
}

String* String::ToUpperInvariant() const
{
    return ToUpper(CultureInfo::InvariantCulture());
}

bool String::Equals(Object* other)
{
    if (other == nullptr || other->GetClass() != StaticClass())
        return false;
    return View() == static_cast<String*>(other)->View();
}

int32_t String::GetHashCode()
{
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < m_Length; i++)
        hash = (hash ^ m_Chars[i]) * 16777619u;
    return static_cast<int32_t>(hash);
}

bool operator==(const String& a, const String& b)
{
    return a.View() == b.View();
}

String* String::Format(String* format, Array<Ref<Object>>* arguments)
{
    if (format == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("format")));
    const std::u16string_view text = format->View();
    stringdetail::FormatText kept;
    std::u16string& out = kept.Get();
    auto fail = [] { Throw(NewObject<FormatException>(Str("Input string was not in a correct format."))); };
    for (size_t i = 0; i < text.size(); i++)
    {
        const char16_t ch = text[i];
        if (ch == u'}')
        {
            if (i + 1 < text.size() && text[i + 1] == u'}')
            {
                out += u'}';
                i++;
                continue;
            }
            fail();
        }
        if (ch != u'{')
        {
            out += ch;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'{')
        {
            out += u'{';
            i++;
            continue;
        }
        const size_t close = text.find(u'}', i);
        if (close == std::u16string_view::npos)
            fail();
        const std::u16string_view item = text.substr(i + 1, close - i - 1);
        size_t pos = 0;
        int64_t index = 0;
        if (item.empty() || item[0] < u'0' || item[0] > u'9')
            fail();
        while (pos < item.size() && item[pos] >= u'0' && item[pos] <= u'9')
            index = index * 10 + (item[pos++] - u'0');
        int64_t alignment = 0;
        if (pos < item.size() && item[pos] == u',')
        {
            pos++;
            const bool negative = pos < item.size() && item[pos] == u'-';
            if (negative)
                pos++;
            if (pos >= item.size() || item[pos] < u'0' || item[pos] > u'9')
                fail();
            while (pos < item.size() && item[pos] >= u'0' && item[pos] <= u'9')
                alignment = alignment * 10 + (item[pos++] - u'0');
            if (negative)
                alignment = -alignment;
        }
        std::u16string_view itemFormat;
        if (pos < item.size() && item[pos] == u':')
        {
            itemFormat = item.substr(pos + 1);
            pos = item.size();
        }
        if (pos != item.size())
            fail();
        if (arguments == nullptr || index >= arguments->Length())
            fail();
        String* valueText = FormatValue(arguments->Data()[index].Get(), itemFormat);
        const std::u16string_view value = valueText == nullptr ? std::u16string_view() : valueText->View();
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (alignment > 0 && value.size() < width)
            out.append(width - value.size(), u' ');
        out += value;
        if (alignment < 0 && value.size() < width)
            out.append(width - value.size(), u' ');
        i = close;
    }
    return FromUTF16(out);
}
namespace
{
// The case-blind weight of a unit: its group first (symbols, digits, letters, the rest), then its code.
uint32_t CultureWeight(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z')
        unit = static_cast<char16_t>(unit - u'A' + u'a');
    uint32_t group = 3;
    if (unit >= u'a' && unit <= u'z')
        group = 2;
    else if (unit >= u'0' && unit <= u'9')
        group = 1;
    else if (unit < 0x80)
        group = 0;
    return (group << 16) | unit;
}

bool IsUpperAscii(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z';
}
} // namespace

int32_t String::Compare(String* a, String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    const int32_t common = std::min(a->m_Length, b->m_Length);
    for (int32_t i = 0; i < common; i++)
    {
        const uint32_t left = CultureWeight(a->m_Chars[i]);
        const uint32_t right = CultureWeight(b->m_Chars[i]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a->m_Length != b->m_Length)
        return a->m_Length < b->m_Length ? -1 : 1;
    for (int32_t i = 0; i < common; i++)
    {
        const bool leftUpper = IsUpperAscii(a->m_Chars[i]);
        if (leftUpper != IsUpperAscii(b->m_Chars[i]))
            return leftUpper ? 1 : -1;
    }
    return 0;
}
} // namespace pravix
