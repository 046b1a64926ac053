#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ios
{
// Header fields in the order they were set or received; names compare without regard to case.
using HTTPHeaderFields = std::vector<std::pair<std::string, std::string>>;

// The value of the first field with the name; null when there is none.
const std::string* FindHeaderField(const HTTPHeaderFields& fields, const std::string& name);
// Replaces the first field with the name, or appends one.
void SetHeaderField(HTTPHeaderFields& fields, const std::string& name, const std::string& value);

// What a connection sends: an absolute URL, the method, the header fields and the body.
struct URLRequest
{
    std::string url;
    std::string httpMethod = "GET";
    HTTPHeaderFields allHTTPHeaderFields;
    std::vector<uint8_t> httpBody;
    // Seconds the connection may take to connect, and may then stall, before it fails as timed out. A stall
    // is judged on the transfer's recent speed, so one in mid-body shows a few seconds late.
    double timeoutInterval = 60.0;
};

// What a server (or the file system, for a file URL) answered.
struct URLResponse
{
    std::string url;
    // False for a response that did not come over HTTP (a file URL): it has no status or fields.
    bool isHTTP = false;
    int statusCode = 0;
    HTTPHeaderFields allHeaderFields;
    // -1 when the length is not known.
    int64_t expectedContentLength = -1;
};

// The system's short text for an HTTP status ("not found"), by class for codes it has no text for.
std::string LocalizedStringForStatusCode(int statusCode);

// Why a connection failed: the system's error codes (negative) and their descriptions.
struct URLError
{
    int code = 0;
    std::string localizedDescription;
};

enum URLErrorCode : int
{
    kURLErrorUnknown = -1,
    kURLErrorCancelled = -999,
    kURLErrorBadURL = -1000,
    kURLErrorTimedOut = -1001,
    kURLErrorUnsupportedURL = -1002,
    kURLErrorCannotFindHost = -1003,
    kURLErrorCannotConnectToHost = -1004,
    kURLErrorNetworkConnectionLost = -1005,
    kURLErrorHTTPTooManyRedirects = -1007,
    kURLErrorUserCancelledAuthentication = -1012,
    kURLErrorFileDoesNotExist = -1100,
    kURLErrorSecureConnectionFailed = -1200,
    kURLErrorServerCertificateUntrusted = -1202,
};

URLError MakeURLError(int code);
} // namespace ios
