#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/WebRequest/HeaderHelper.h"

// One response of a request: its status (0 until a response arrives; the transport leaves the
// platform's error code here when the connection fails), its header fields and, for the WWW object
// only, the URL it answered. Filled by the connection's callbacks while the request waits.
class StatusHelper
{
public:
    virtual ~StatusHelper() = default;

    virtual int64_t GetStatusCode() const { return m_StatusCode; }
    virtual void SetStatusCode(int64_t code) { m_StatusCode = code; }
    // Signed: the platform's negative error codes are not HTTP errors.
    virtual bool IsErrorStatus() const { return m_StatusCode >= 400; }
    // Informational answers and redirects are followed by another response; everything else ends
    // the attempt, 0 and the platform's error codes included.
    virtual bool IsFinalStatus() const;
    // 304 (not modified) and 306 (unused) carry no new location.
    virtual bool IsRedirect() const { return IsRedirectStatus(m_StatusCode); }

    static bool IsRedirectStatus(int64_t code) { return code >= 300 && code <= 308 && code != 304 && code != 306; }

    HeaderHelper& GetHeaders() { return m_Headers; }
    const HeaderHelper& GetHeaders() const { return m_Headers; }
    const EngineString& GetURL() const { return m_URL; }
    void SetURL(const char* url) { m_URL.assign(url); }

private:
    int64_t m_StatusCode = 0;
    HeaderHelper m_Headers;
    EngineString m_URL;
};
