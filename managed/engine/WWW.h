#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Encoding.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
class WWWForm;

// Header names to values. Parsed response headers hold their names upper-cased, so look them up that way.
using WWWHeaders = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>;

// TessalyEngine.WWW: a script's handle on one web request that the engine runs on its transport's
// threads: a GET without a body, a POST with one. Poll isDone or yield the object from a coroutine, then
// read the answer. Failures show in the error, never as exceptions; once disposed, every read raises.
class WWW : public pravix::Object
{
    PRAVIX_OBJECT(WWW, pravix::Object)
public:
    explicit WWW(pravix::String* url);
    WWW(pravix::String* url, WWWForm* form);
    WWW(pravix::String* url, pravix::Array<uint8_t>* postData, WWWHeaders* headers);

    PRAVIX_MESSAGE(void, Dispose);
    void Finalize() override;

    PRAVIX_GETTER(bool, isDone, GetIsDone);
    // Null when there was none.
    PRAVIX_GETTER(pravix::String*, error, GetError);
    PRAVIX_GETTER(pravix::Array<uint8_t>*, bytes, GetBytes);
    PRAVIX_GETTER(float, uploadProgress, GetUploadProgress);
    pravix::String* GetResponseHeadersString();
    // An unfinished request raises TessalyException.
    PRAVIX_GETTER(WWWHeaders*, responseHeaders, GetResponseHeaders);
    // The body decoded with the charset the server named; an unfinished request raises TessalyException.
    PRAVIX_GETTER(pravix::String*, text, GetText);
    // The content type's charset, or UTF-8 when it names none or one the platform does not know (logged).
    pravix::Encoding* GetTextEncoder();

    static pravix::Encoding* DefaultEncoding();
    // Name, value, name, value … in the dictionary's order; null for null.
    static pravix::Array<pravix::Ref<pravix::String>>* FlattenedHeadersFrom(WWWHeaders* headers);
    // One entry per header name, repeated ones joined with ", "; the status line under "STATUS". A null
    // text raises ArgumentException.
    static WWWHeaders* ParseHTTPHeaderString(pravix::String* input);

    // The native download; zero once disposed.
    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPrivate, intptr_t) = 0;

private:
    void InitWWW(pravix::String* url, pravix::Array<uint8_t>* postData,
                 pravix::Array<pravix::Ref<pravix::String>>* headers);
    void DestroyWWW(bool cancel);
};
} // namespace TessalyEngine
