#include "Runtime/WebRequest/StatusHelper.h"

bool StatusHelper::IsFinalStatus() const
{
    return m_StatusCode != 100 && m_StatusCode != 101 && !IsRedirect();
}
