#include "Platform/iOS/Services/URLRequest.h"

#include <strings.h>

namespace ios
{
const std::string* FindHeaderField(const HTTPHeaderFields& fields, const std::string& name)
{
    for (const auto& field : fields)
    {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
            return &field.second;
    }
    return nullptr;
}

void SetHeaderField(HTTPHeaderFields& fields, const std::string& name, const std::string& value)
{
    for (auto& field : fields)
    {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
        {
            field.second = value;
            return;
        }
    }
    fields.emplace_back(name, value);
}

std::string LocalizedStringForStatusCode(int statusCode)
{
    struct Text
    {
        int code;
        const char* text;
    };
    static const Text kTexts[] = {
        {100, "continue"},
        {101, "switching protocols"},
        {200, "no error"},
        {201, "created"},
        {202, "accepted"},
        {203, "non-authoritative information"},
        {204, "no content"},
        {205, "reset content"},
        {206, "partial content"},
        {300, "multiple choices"},
        {301, "moved permanently"},
        {302, "found"},
        {303, "see other"},
        {304, "not modified"},
        {305, "needs proxy"},
        {307, "temporarily redirected"},
        {308, "permanently redirected"},
        {400, "bad request"},
        {401, "unauthorized"},
        {402, "payment required"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {406, "unacceptable"},
        {407, "proxy authentication required"},
        {408, "request timed out"},
        {409, "conflict"},
        {410, "no longer exists"},
        {411, "length required"},
        {412, "precondition failed"},
        {413, "request too large"},
        {414, "requested URL too long"},
        {415, "unsupported media type"},
        {416, "requested range not satisfiable"},
        {417, "expectation failed"},
        {500, "internal server error"},
        {501, "unimplemented"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timed out"},
        {505, "unsupported version"},
    };
    for (const Text& entry : kTexts)
    {
        if (entry.code == statusCode)
            return entry.text;
    }
    switch (statusCode / 100)
    {
    case 1:
        return "informational";
    case 2:
        return "success";
    case 3:
        return "redirected";
    case 4:
        return "client error";
    case 5:
        return "server error";
    default:
        return "unknown";
    }
}

URLError MakeURLError(int code)
{
    URLError error;
    error.code = code;
    switch (code)
    {
    case kURLErrorCancelled:
        error.localizedDescription = "cancelled";
        break;
    case kURLErrorBadURL:
        error.localizedDescription = "bad URL";
        break;
    case kURLErrorTimedOut:
        error.localizedDescription = "The request timed out.";
        break;
    case kURLErrorUnsupportedURL:
        error.localizedDescription = "unsupported URL";
        break;
    case kURLErrorCannotFindHost:
        error.localizedDescription = "A server with the specified hostname could not be found.";
        break;
    case kURLErrorCannotConnectToHost:
        error.localizedDescription = "Could not connect to the server.";
        break;
    case kURLErrorNetworkConnectionLost:
        error.localizedDescription = "The network connection was lost.";
        break;
    case kURLErrorHTTPTooManyRedirects:
        error.localizedDescription = "too many HTTP redirects";
        break;
    case kURLErrorUserCancelledAuthentication:
        error.localizedDescription = "The operation couldn't be completed. (NSURLErrorDomain error -1012.)";
        break;
    case kURLErrorFileDoesNotExist:
        error.localizedDescription = "The requested URL was not found on this server.";
        break;
    case kURLErrorSecureConnectionFailed:
        error.localizedDescription = "An SSL error has occurred and a secure connection to the server cannot be made.";
        break;
    case kURLErrorServerCertificateUntrusted:
        error.localizedDescription = "The certificate for this server is invalid.";
        break;
    default:
        error.localizedDescription = "The operation couldn't be completed.";
        break;
    }
    return error;
}
} // namespace ios
