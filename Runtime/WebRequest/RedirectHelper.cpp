#include "Runtime/WebRequest/RedirectHelper.h"

#include "Runtime/WebRequest/StatusHelper.h"

WebRequestResult RedirectHelper::SetRedirectLimit(int32_t limit)
{
    if (limit > kMaximumLimit)
        return kWebRequestInvalidRedirectLimit;
    if (limit < 0)
    {
        m_Limit = kUnlimited;
        return kWebRequestOK;
    }
    if (m_Count > static_cast<uint32_t>(limit))
        return kWebRequestInvalidRedirectLimit;
    m_Limit = limit;
    return kWebRequestOK;
}

WebRequestResult RedirectHelper::CountRedirect(int64_t statusCode)
{
    if (!StatusHelper::IsRedirectStatus(statusCode))
        return kWebRequestOK;
    return CountFollowUp();
}

WebRequestResult RedirectHelper::CountFollowUp()
{
    m_Count++;
    if (m_Limit != kUnlimited && m_Count > static_cast<uint32_t>(m_Limit))
        return kWebRequestRedirectLimitExceeded;
    return kWebRequestOK;
}
