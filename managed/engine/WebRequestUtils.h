#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngineInternal
{
// TessalyEngineInternal.WebRequestUtils: what the native web request asks of managed code by name.
// A static class.
class WebRequestUtils : public pravix::Object
{
    PRAVIX_OBJECT(WebRequestUtils, pravix::Object)
public:
    // The absolute URL a redirect leads to: an absolute location as it stands, a relative one resolved
    // against the base by the URI rules. Only http and https are followed: any other scheme raises
    // ArgumentException. A null location raises NullReferenceException, an empty one
    // IndexOutOfRangeException, an unparsable base FormatException.
    PRAVIX_STATIC_MESSAGE(pravix::String*, RedirectTo, pravix::String* baseUri, pravix::String* redirectUri);
};
} // namespace TessalyEngineInternal
