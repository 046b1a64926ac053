#include "managed/engine/WebRequestUtils.h"
#include "managed/engine/EngineClass.h"

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"

ENGINE_CLASS_NAMED(TessalyEngineInternal::WebRequestUtils, pravix::Object, "TessalyEngineInternal", "WebRequestUtils")
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngineInternal
{
namespace webrequestutilsdetail
{
// A URI reference split as the URI rules split it; absent parts differ from empty ones.
struct Reference
{
    std::optional<std::u16string> scheme, authority, query, fragment;
    std::u16string path;
};

bool IsAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The scheme when the text starts with one ("ALPHA *( ALPHA / DIGIT / + / - / . ) :").
std::optional<std::u16string> SchemeOf(std::u16string_view text)
{
    if (text.empty() || !IsAlpha(text[0]))
        return std::nullopt;
    for (size_t i = 1; i < text.size(); i++)
    {
        const char16_t c = text[i];
        if (c == u':')
            return std::u16string(text.substr(0, i));
        if (!IsAlpha(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return std::nullopt;
    }
    return std::nullopt;
}

Reference Parse(std::u16string_view text)
{
    Reference reference;
    if (std::optional<std::u16string> scheme = SchemeOf(text))
    {
        text.remove_prefix(scheme->size() + 1);
        reference.scheme = std::move(scheme);
    }
    if (const size_t hash = text.find(u'#'); hash != std::u16string_view::npos)
    {
        reference.fragment = std::u16string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (const size_t question = text.find(u'?'); question != std::u16string_view::npos)
    {
        reference.query = std::u16string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    if (text.substr(0, 2) == u"//")
    {
        text.remove_prefix(2);
        const size_t slash = text.find(u'/');
        reference.authority = std::u16string(text.substr(0, slash));
        text = slash == std::u16string_view::npos ? std::u16string_view() : text.substr(slash);
    }
    reference.path = std::u16string(text);
    return reference;
}

std::u16string RemoveDotSegments(std::u16string input)
{
    std::u16string output;
    while (!input.empty())
    {
        if (input.starts_with(u"../"))
            input.erase(0, 3);
        else if (input.starts_with(u"./"))
            input.erase(0, 2);
        else if (input.starts_with(u"/./"))
            input.erase(0, 2);
        else if (input == u"/.")
            input = u"/";
        else if (input.starts_with(u"/../") || input == u"/..")
        {
            input = input.size() == 3 ? std::u16string(u"/") : input.substr(3);
            const size_t last = output.rfind(u'/');
            output.erase(last == std::u16string::npos ? 0 : last);
        }
        else if (input == u"." || input == u"..")
            input.clear();
        else
        {
            const size_t next = input.find(u'/', input[0] == u'/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next);
        }
    }
    return output;
}

std::u16string Merge(const Reference& base, const std::u16string& path)
{
    if (base.authority && base.path.empty())
        return u"/" + path;
    const size_t slash = base.path.rfind(u'/');
    return slash == std::u16string::npos ? path : base.path.substr(0, slash + 1) + path;
}

// The target of a relative reference against an absolute base.
Reference Resolve(const Reference& base, const Reference& relative)
{
    Reference target;
    target.scheme = base.scheme;
    target.fragment = relative.fragment;
    if (relative.authority)
    {
        target.authority = relative.authority;
        target.path = RemoveDotSegments(relative.path);
        target.query = relative.query;
        return target;
    }
    target.authority = base.authority;
    if (relative.path.empty())
    {
        target.path = base.path;
        target.query = relative.query ? relative.query : base.query;
        return target;
    }
    target.path = RemoveDotSegments(relative.path[0] == u'/' ? relative.path : Merge(base, relative.path));
    target.query = relative.query;
    return target;
}

std::u16string Compose(const Reference& reference)
{
    std::u16string text = *reference.scheme + u":";
    if (reference.authority)
        text += u"//" + *reference.authority;
    text += reference.path.empty() && reference.authority ? u"/" : reference.path;
    if (reference.query)
        text += u"?" + *reference.query;
    if (reference.fragment)
        text += u"#" + *reference.fragment;
    return text;
}

bool IsWebScheme(const std::u16string& scheme)
{
    std::u16string lower = scheme;
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return lower == u"http" || lower == u"https";
}

[[noreturn]] void RefuseScheme(const std::u16string& scheme)
{
    pravix::String* name = pravix::String::FromUTF16(scheme);
    pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
        pravix::Str(("A redirect to the scheme '" + name->ToUTF8() + "' is not followed.").c_str())));
}
} // namespace webrequestutilsdetail

pravix::String* WebRequestUtils::RedirectTo(pravix::String* baseUri, pravix::String* redirectUri)
{
    using namespace webrequestutilsdetail;
    pravix::Ref<pravix::String> location = redirectUri;
    const bool startsWithSlash = location->operator[](0) == u'/';
    const std::u16string_view locationText = location->View();
    if (!startsWithSlash)
    {
        if (std::optional<std::u16string> scheme = SchemeOf(locationText))
        {
            if (!IsWebScheme(*scheme))
                RefuseScheme(*scheme);
            return location.Get();
        }
    }
    pravix::Ref<pravix::String> baseText = baseUri;
    const Reference base = Parse(baseText->View());
    if (base.scheme && !IsWebScheme(*base.scheme))
        RefuseScheme(*base.scheme);
    if (!base.scheme || !base.authority || base.authority->empty())
        pravix::Throw(pravix::NewObject<pravix::FormatException>(
            pravix::Str("Invalid URI: The format of the URI could not be determined.")));
    return pravix::String::FromUTF16(Compose(Resolve(base, Parse(locationText))));
}
} // namespace TessalyEngineInternal
