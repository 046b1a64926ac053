#pragma once
#include <cstddef>
#include <deque>

#include "Runtime/WebRequest/StatusHelper.h"

// The responses of one request in attempt order: the first and one more per redirect followed.
// Records stay until the request is destroyed; a deque keeps the record of a running attempt where
// the connection's callbacks found it while the next one is added.
class ResponseHelper
{
public:
    // A fresh record (status 0, no headers, no URL), which becomes the current one.
    StatusHelper& BeginAttempt() { return m_Records.emplace_back(); }
    // Null before the first attempt.
    StatusHelper* GetCurrent() { return m_Records.empty() ? nullptr : &m_Records.back(); }
    size_t GetCount() const { return m_Records.size(); }
    const StatusHelper& GetRecord(size_t index) const { return m_Records[index]; }

private:
    std::deque<StatusHelper> m_Records;
};
