#include "managed/engine/WWW.h"
#include "managed/engine/EngineClass.h"

#include <string>
#include <string_view>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringReader.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/WWWCalls.h"
#include "managed/engine/TessalyException.h"
#include "managed/engine/WWWForm.h"

ENGINE_CLASS(WWW, pravix::Object) {}

namespace TessalyEngine
{
namespace calls = InternalCalls;
using pravix::Ref;
using pravix::String;

namespace wwwdetail
{
const char kStatusLineKey[] = "STATUS";

bool StartsWithOrdinalIgnoreCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); i++)
    {
        char16_t a = text[i], b = prefix[i];
        if (a >= u'a' && a <= u'z')
            a = static_cast<char16_t>(a - u'a' + u'A');
        if (b >= u'a' && b <= u'z')
            b = static_cast<char16_t>(b - u'a' + u'A');
        if (a != b)
            return false;
    }
    return true;
}

// The charset parameter's value, bare: white space and quotes trimmed, later parameters cut off. Cut
// first, so that a quoted name followed by another parameter still reads as the name.
String* CharsetOf(String* contentType)
{
    const std::u16string_view text = contentType->View();
    size_t at = std::u16string_view::npos;
    for (size_t i = 0; i + 7 <= text.size(); i++)
        if (StartsWithOrdinalIgnoreCase(text.substr(i), u"charset"))
        {
            at = i;
            break;
        }
    if (at == std::u16string_view::npos)
        return nullptr;
    const size_t equals = text.find(u'=', at);
    if (equals == std::u16string_view::npos)
        return nullptr;
    std::u16string_view value = text.substr(equals + 1);
    if (const size_t semicolon = value.find(u';'); semicolon != std::u16string_view::npos)
        value = value.substr(0, semicolon);
    auto trim = [&value](std::u16string_view set)
    {
        while (!value.empty() && set.find(value.front()) != std::u16string_view::npos)
            value.remove_prefix(1);
        while (!value.empty() && set.find(value.back()) != std::u16string_view::npos)
            value.remove_suffix(1);
    };
    trim(u" \t\r\n");
    trim(u"'\"");
    trim(u" \t\r\n");
    return String::FromUTF16(value);
}
} // namespace wwwdetail

WWW::WWW(String* url)
{
    InitWWW(url, nullptr, nullptr);
}

WWW::WWW(String* url, WWWForm* form)
{
    Ref<WWWForm> source = form;
    pravix::Array<Ref<String>>* headers = FlattenedHeadersFrom(source->GetHeaders());
    InitWWW(url, source->GetData(), headers);
}

WWW::WWW(String* url, pravix::Array<uint8_t>* postData, WWWHeaders* headers)
{
    InitWWW(url, postData, FlattenedHeadersFrom(headers));
}

void WWW::InitWWW(String* url, pravix::Array<uint8_t>* postData, pravix::Array<Ref<String>>* headers)
{
    calls::WWWInitWWW(this, url, postData, headers);
}

void WWW::DestroyWWW(bool cancel)
{
    calls::WWWDestroyWWW(this, cancel);
}

void WWW::Dispose()
{
    DestroyWWW(true);
}

void WWW::Finalize()
{
    try
    {
        DestroyWWW(false);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

bool WWW::GetIsDone()
{
    return calls::WWWGetIsDone(this);
}

String* WWW::GetError()
{
    return calls::WWWGetError(this);
}

pravix::Array<uint8_t>* WWW::GetBytes()
{
    return calls::WWWGetBytes(this);
}

float WWW::GetUploadProgress()
{
    return calls::WWWGetUploadProgress(this);
}

String* WWW::GetResponseHeadersString()
{
    return calls::WWWGetResponseHeadersString(this);
}

WWWHeaders* WWW::GetResponseHeaders()
{
    if (!GetIsDone())
        pravix::Throw(pravix::NewObject<TessalyException>(pravix::Str("WWW is not finished downloading yet")));
    return ParseHTTPHeaderString(GetResponseHeadersString());
}

String* WWW::GetText()
{
    if (!GetIsDone())
        pravix::Throw(pravix::NewObject<TessalyException>(pravix::Str("WWW is not ready downloading yet")));
    Ref<pravix::Array<uint8_t>> bytes = GetBytes();
    return GetTextEncoder()->GetString(bytes.Get());
}

pravix::Encoding* WWW::GetTextEncoder()
{
    Ref<String> contentType;
    if (GetResponseHeaders()->TryGetValue(pravix::Str("CONTENT-TYPE"), contentType))
    {
        Ref<String> charset = wwwdetail::CharsetOf(contentType.Get());
        if (charset != nullptr)
        {
            try
            {
                return pravix::Encoding::GetEncoding(charset.Get());
            }
            catch (pravix::ArgumentException*)
            {
                Debug::WriteInfo(pravix::Str(
                    ("Unsupported encoding: '" + charset->ToUTF8() + "'; the text is read as UTF-8.").c_str()));
            }
        }
    }
    return pravix::Encoding::UTF8();
}

pravix::Encoding* WWW::DefaultEncoding()
{
    return pravix::Encoding::ASCII();
}

pravix::Array<Ref<String>>* WWW::FlattenedHeadersFrom(WWWHeaders* headers)
{
    if (headers == nullptr)
        return nullptr;
    Ref<pravix::Array<Ref<String>>> flat = pravix::Array<Ref<String>>::New(headers->Count() * 2);
    int32_t i = 0;
    headers->ForEach(
        [&](Ref<String>& name, Ref<String>& value)
        {
            flat->Data()[i++] = name->ToString();
            flat->Data()[i++] = value->ToString();
        });
    return flat.Get();
}

WWWHeaders* WWW::ParseHTTPHeaderString(String* input)
{
    if (input == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str("input was null to parse headers")));
    Ref<WWWHeaders> result = pravix::New<WWWHeaders>();
    Ref<pravix::StringReader> reader = pravix::New<pravix::StringReader>(input);
    bool first = true;
    for (Ref<String> line = reader->ReadLine(); line != nullptr; line = reader->ReadLine(), first = false)
    {
        if (first && line->StartsWith(pravix::Str("HTTP")))
        {
            result->Set(pravix::Str(wwwdetail::kStatusLineKey), line);
            continue;
        }
        const int32_t split = line->IndexOf(pravix::Str(": "));
        if (split == -1)
            continue;
        Ref<String> name = line->Substring(0, split)->ToUpper();
        Ref<String> value = line->Substring(split + 2, line->Length() - split - 2);
        Ref<String> earlier;
        if (result->TryGetValue(name, earlier))
            value = String::Concat(String::Concat(earlier.Get(), pravix::Str(", ")), value.Get());
        result->Set(name, value);
    }
    return result.Get();
}
} // namespace TessalyEngine
