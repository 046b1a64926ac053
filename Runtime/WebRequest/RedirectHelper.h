#pragma once
#include <cstdint>

#include "Runtime/WebRequest/WebRequestResult.h"

// How many redirects a request may follow and how many it followed.
class RedirectHelper
{
public:
    static constexpr int32_t kUnlimited = -1;
    static constexpr int32_t kDefaultLimit = 32;
    static constexpr int32_t kMaximumLimit = 128;

    // Refuses a limit above the maximum or below the redirects already followed; any negative limit
    // means unlimited.
    WebRequestResult SetRedirectLimit(int32_t limit);
    // Called once per response: a redirect status counts, and fails once the limit is passed.
    WebRequestResult CountRedirect(int64_t statusCode);
    // Any other response that leads to a further attempt (an informational answer) counts the same.
    WebRequestResult CountFollowUp();
    // 302 and 303 turn the next request into a GET; the other redirects keep the method.
    static bool MustSwitchToGet(int64_t statusCode) { return statusCode == 302 || statusCode == 303; }

    int32_t GetRedirectLimit() const { return m_Limit; }
    uint32_t GetRedirectCount() const { return m_Count; }

private:
    int32_t m_Limit = kDefaultLimit;
    uint32_t m_Count = 0;
};
