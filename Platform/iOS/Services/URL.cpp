#include "Platform/iOS/Services/URL.h"

#include <curl/curl.h>
#include <strings.h>

namespace ios
{
namespace
{
class URLHandle
{
public:
    URLHandle() : m_Handle(curl_url()) {}
    ~URLHandle() { curl_url_cleanup(m_Handle); }
    URLHandle(const URLHandle&) = delete;
    URLHandle& operator=(const URLHandle&) = delete;

    bool Set(const std::string& text)
    {
        return m_Handle != nullptr && curl_url_set(m_Handle, CURLUPART_URL, text.c_str(),
                                                   CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) == CURLUE_OK;
    }

    std::string Get(CURLUPart part, unsigned flags = 0) const
    {
        char* value = nullptr;
        if (curl_url_get(m_Handle, part, &value, flags) != CURLUE_OK || value == nullptr)
            return std::string();
        std::string result(value);
        curl_free(value);
        return result;
    }

private:
    CURLU* m_Handle;
};
} // namespace

std::optional<URL> URL::Parse(const std::string& text)
{
    URLHandle handle;
    if (!handle.Set(text))
        return std::nullopt;
    URL url;
    url.scheme = handle.Get(CURLUPART_SCHEME);
    url.user = handle.Get(CURLUPART_USER, CURLU_URLDECODE);
    url.password = handle.Get(CURLUPART_PASSWORD, CURLU_URLDECODE);
    url.host = handle.Get(CURLUPART_HOST);
    url.port = handle.Get(CURLUPART_PORT);
    url.path = handle.Get(CURLUPART_PATH);
    url.query = handle.Get(CURLUPART_QUERY);
    url.fragment = handle.Get(CURLUPART_FRAGMENT);
    return url;
}

std::optional<std::string> URL::Resolve(const std::string& base, const std::string& reference)
{
    URLHandle handle;
    if (!handle.Set(base))
        return std::nullopt;
    // On a handle that holds a URL, a relative reference is resolved against it.
    if (!handle.Set(reference))
        return std::nullopt;
    return handle.Get(CURLUPART_URL);
}

bool URL::IsFileURL() const
{
    return SchemeEquals(scheme, "file");
}

std::string URL::StringWithoutUserInfo() const
{
    // The query belongs to the address: dropping it with the credentials would send another request.
    std::string text = scheme + "://" + host;
    if (!port.empty())
        text += ":" + port;
    text += path;
    if (!query.empty())
        text += "?" + query;
    if (!fragment.empty())
        text += "#" + fragment;
    return text;
}

bool SchemeEquals(const std::string& scheme, const char* expected)
{
    return strcasecmp(scheme.c_str(), expected) == 0;
}
} // namespace ios
